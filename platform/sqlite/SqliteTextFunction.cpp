#include "sqlite/SqliteTextFunction.h"

#include "sqlite/Sqlite.h"
#include "sqlite/TextFunctionCache.h"

#include <sqlite3.h>

#include <exception>
#include <string_view>

namespace {

// Texts are read as blobs, which SQLite hands over as they lie, unterminated;
// reading them as text could copy each one to add a terminator.
std::string_view textArgument(sqlite3_value* value)
{
    const auto* data = static_cast<const char*>(sqlite3_value_blob(value));
    return {data ? data : "", static_cast<std::size_t>(sqlite3_value_bytes(value))};
}

void callTextFunction(sqlite3_context* context, int /*argumentCount*/, sqlite3_value** arguments)
{
    auto* cache = static_cast<TextFunctionCache*>(sqlite3_user_data(context));
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    try {
        const TextFunctionCache::Result& result = cache->ResultFor(textArgument(arguments[0]));
        // Given no length, SQLite finds the terminator itself and knows the text
        // has one; given a length, LIKE would copy the text to add one.
        sqlite3_result_text(context, result.utf8.c_str(), result.zeroFree ? -1 : static_cast<int>(result.utf8.size()),
                            SQLITE_STATIC);
    } catch (const std::exception& error) {
        sqlite3_result_error(context, error.what(), -1);
    } catch (...) {
        sqlite3_result_error(context, "text function failed", -1);
    }
}

}  // namespace

void InstallTextFunction(SqliteDatabase& db, const QString& sqlName, TextFunctionCache& cache)
{
    const QByteArray utf8 = sqlName.toUtf8();
    if (sqlite3_create_function_v2(db.handle(), utf8.constData(), 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, &cache,
                                   callTextFunction, nullptr, nullptr, nullptr)
        != SQLITE_OK)
        throw SqliteError(QStringLiteral("Cannot register function %1: %2").arg(sqlName, db.errorText()).toStdString());
}
