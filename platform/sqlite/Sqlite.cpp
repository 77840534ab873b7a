/*
 * Wraps an in-memory SQLite connection and its prepared statements in objects that release them
 * when destroyed, turning failures into SqliteError. A statement is prepared in its constructor,
 * bound, then stepped while step returns true, its columns being read between steps. After reset
 * it can be bound and run again. Parameters are numbered from 1, columns from 0.
 */
#include "sqlite/Sqlite.h"

#include <sqlite3.h>

SqliteDatabase::SqliteDatabase()
{
    // NOMUTEX leaves out SQLite's own locking, so two threads must not use the connection at the
    // same time.
    const int rc = sqlite3_open_v2(
        ":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_PRIVATECACHE,
        nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and must be closed;
        // it is null when SQLite could not allocate one. The text is taken before the close, and
        // the close is done here because the destructor does not run when a constructor throws.
        const QString text = db_ ? errorText() : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db_);
        throw SqliteError(text.toStdString());
    }
    // Text is kept as UTF-8, the encoding SQLite's LIKE and our text
    // functions work in: no conversion per row while a statement runs.
}

SqliteDatabase::~SqliteDatabase()
{
    // sqlite3_close refuses while statements are still unfinalized, so every SqliteStatement must
    // be destroyed before its database.
    sqlite3_close(db_);
}

void SqliteDatabase::execute(const QString& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        // Copied first, because the message is SQLite's allocation and is freed before the throw.
        const std::string text = message ? message : "SQL error";
        sqlite3_free(message);
        throw SqliteError(text);
    }
}

QString SqliteDatabase::errorText() const
{
    // Describes the most recent call on the connection, so it must be read before another call
    // replaces it.
    return QString::fromUtf8(sqlite3_errmsg(db_));
}

namespace {

// Comments are not skipped: a tail of "-- x" counts as further text.
bool onlyBlanksAndSemicolons(const char* rest)
{
    for (; *rest != '\0'; ++rest) {
        if (*rest != ';' && *rest != ' ' && *rest != '\t' && *rest != '\r' && *rest != '\n')
            return false;
    }
    return true;
}

}  // namespace

SqliteStatement::SqliteStatement(const SqliteDatabase& db, const QString& sql) : db_(db)
{
    const QByteArray utf8 = sql.toUtf8();
    const char* tail = nullptr;
    check(sqlite3_prepare_v2(db.handle(), utf8.constData(), static_cast<int>(utf8.size()), &statement_, &tail));
    // SQLite reports success but gives no statement when the text holds only blanks or comments.
    if (!statement_)
        throw SqliteError("empty statement");
    // SQLite compiles only the first statement: of "SELECT 1; SELECT 2" the tail is " SELECT 2",
    // which is refused. The statement is finalized by hand, as the destructor will not run.
    if (tail && !onlyBlanksAndSemicolons(tail)) {
        sqlite3_finalize(statement_);
        throw SqliteError("Characters found after end of SQL statement.");
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(statement_);
}

void SqliteStatement::check(int rc) const
{
    // ROW and DONE are how sqlite3_step reports a row or the end, not errors.
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw SqliteError(db_.errorText().toStdString());
}

int SqliteStatement::parameterCount() const
{
    return sqlite3_bind_parameter_count(statement_);
}

QString SqliteStatement::parameterName(int index) const
{
    // A plain "?" has no name, for which SQLite returns null and this an empty string.
    return QString::fromUtf8(sqlite3_bind_parameter_name(statement_, index));
}

void SqliteStatement::bindNull(int index)
{
    check(sqlite3_bind_null(statement_, index));
}

void SqliteStatement::bindInteger(int index, qint64 value)
{
    check(sqlite3_bind_int64(statement_, index, value));
}

void SqliteStatement::bindReal(int index, double value)
{
    check(sqlite3_bind_double(statement_, index, value));
}

void SqliteStatement::bindText(int index, const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    // Transient makes SQLite copy the bytes, since utf8 is gone on return.
    check(sqlite3_bind_text(statement_, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT));
}

void SqliteStatement::bindBlob(int index, const QByteArray& value)
{
    // constData is not null even for an empty array, so that binds an empty blob and not NULL.
    check(sqlite3_bind_blob(statement_, index, value.constData(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(statement_);
    check(rc);
    return rc == SQLITE_ROW;
}

void SqliteStatement::reset()
{
    // The result repeats the last step's error, already thrown by step, so it is ignored. Bindings
    // survive a reset and are cleared separately.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

int SqliteStatement::columnCount() const
{
    return sqlite3_column_count(statement_);
}

QString SqliteStatement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(statement_, column));
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

bool SqliteStatement::isBlob(int column) const
{
    return sqlite3_column_type(statement_, column) == SQLITE_BLOB;
}

bool SqliteStatement::isInteger(int column) const
{
    return sqlite3_column_type(statement_, column) == SQLITE_INTEGER;
}

qint64 SqliteStatement::integer(int column) const
{
    // SQLite converts other types, and NULL reads as 0; isNull tells them apart.
    return sqlite3_column_int64(statement_, column);
}

QByteArrayView SqliteStatement::utf8Text(int column) const
{
    // The database is UTF-8, so a text's blob is its UTF-8, handed over as it
    // lies: reading it as text could copy it to add a terminator.
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    return {data, sqlite3_column_bytes(statement_, column)};
}

// The view is SQLite's memory, valid until the next step, reset or destruction. NULL and an empty
// blob both give an empty view.
QByteArrayView SqliteStatement::blob(int column) const
{
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    return {data, sqlite3_column_bytes(statement_, column)};
}
