/*
 * Lets SQL statements call a C++ scoring function on two texts. Installation gives SQLite the
 * function's address as user data, and the callback takes it back on each call, passes it views of
 * the arguments and returns its integer.
 */
#include "sqlite/SqliteTextScore.h"

#include "sqlite/Sqlite.h"

#include <sqlite3.h>

#include <exception>

namespace {

std::string_view textArgument(sqlite3_value* value)
{
    // The blob is fetched before its size, since fetching may convert the value. An empty one
    // comes back as null, hence the "".
    const auto* data = static_cast<const char*>(sqlite3_value_blob(value));
    return {data ? data : "", static_cast<std::size_t>(sqlite3_value_bytes(value))};
}

void callTextScore(sqlite3_context* context, int /*argumentCount*/, sqlite3_value** arguments)
{
    const auto* score = static_cast<const SqliteTextScore*>(sqlite3_user_data(context));
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL || sqlite3_value_type(arguments[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // An exception must not unwind through SQLite's C frames, so it becomes an error of the
    // running statement.
    try {
        sqlite3_result_int(context, (*score)(textArgument(arguments[0]), textArgument(arguments[1])));
    } catch (const std::exception& error) {
        sqlite3_result_error(context, error.what(), -1);
    } catch (...) {
        sqlite3_result_error(context, "text score failed", -1);
    }
}

}  // namespace

void InstallTextScore(SqliteDatabase& db, const QString& sqlName, const SqliteTextScore& score)
{
    const QByteArray utf8 = sqlName.toUtf8();
    // SQLite hands the user data back as it is given: it only ever reads it.
    void* data = const_cast<SqliteTextScore*>(&score);  // NOLINT(cppcoreguidelines-pro-type-const-cast)
    // Deterministic lets SQLite reuse a result, so score must give equal texts equal values.
    if (sqlite3_create_function_v2(db.handle(), utf8.constData(), 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, data,
                                   callTextScore, nullptr, nullptr, nullptr)
        != SQLITE_OK)
        throw SqliteError(QStringLiteral("Cannot register function %1: %2").arg(sqlName, db.errorText()).toStdString());
}
