#pragma once
// The Jet 4.0 provider: reads a locked database file whole, checks it, decodes
// its user tables into a snapshot, and shows them to SQLite, where the
// statements run.

#include <QString>

#include <memory>

class SqliteDatabase;
struct JetSnapshot;

// Reads the file open on fd (the caller holds its shared lock) into a snapshot,
// and creates one SQLite table over each of its user tables: same names, same
// column order, rows in file order. The snapshot must outlive db's statements.
// Throws EDatabaseError with text naming the file.
std::unique_ptr<JetSnapshot> LoadJetDatabase(int fd, const QString& path, SqliteDatabase& db);
