#pragma once
// A cached text function made callable from the statements of one database.

#include <QString>

class SqliteDatabase;
class TextFunctionCache;

// Registers sqlName as a deterministic scalar function of one argument that
// answers from cache (NULL gives NULL). cache must outlive db's statements.
// Throws SqliteError.
void InstallTextFunction(SqliteDatabase& db, const QString& sqlName, TextFunctionCache& cache);
