#pragma once
// A test of two texts made callable from the statements of one database, as
// a function that gives 1 or 0 (NULL where either text is NULL).

#include <QString>

#include <functional>
#include <string_view>

class SqliteDatabase;

// The texts as UTF-8, as SQLite holds them; computed afresh on every call.
using SqlitePredicate = std::function<bool(std::string_view, std::string_view)>;

// Registers sqlName as a deterministic scalar function of two arguments.
// predicate must outlive db's statements. Throws SqliteError.
void InstallPredicate(SqliteDatabase& db, const QString& sqlName, const SqlitePredicate& predicate);
