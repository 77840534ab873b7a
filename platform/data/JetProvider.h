#pragma once
// The Jet 4.0 provider: reads a locked database file whole, checks it, and
// loads its user tables into SQLite, where the statements run.

#include <QString>

class SqliteDatabase;

// Reads the file open on fd (the caller holds its shared lock), and creates one
// SQLite table per user table: same names, same column order, rows in file
// order. Throws EDatabaseError with text naming the file.
void LoadJetDatabase(int fd, const QString& path, SqliteDatabase& db);
