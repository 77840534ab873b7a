#pragma once
// A measure of two texts made callable from the statements of one database,
// as a function that gives an integer (NULL where either text is NULL).

#include <QString>

#include <functional>
#include <string_view>

class SqliteDatabase;

// The texts as UTF-8, as SQLite holds them.
using SqliteTextScore = std::function<int(std::string_view, std::string_view)>;

// Registers sqlName as a deterministic scalar function of two arguments.
// score must outlive db's statements. Throws SqliteError.
void InstallTextScore(SqliteDatabase& db, const QString& sqlName, const SqliteTextScore& score);
