#pragma once
// Thin RAII over SQLite: one database, prepared statements bound by index or
// name, one error type carrying SQLite's own text.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

class SqliteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SqliteDatabase {
public:
    // A private in-memory database.
    SqliteDatabase();
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    sqlite3* handle() const { return db_; }
    void execute(const QString& sql);
    QString errorText() const;

private:
    sqlite3* db_ = nullptr;
};

class SqliteStatement {
public:
    // Prepares the first statement of sql; throws SqliteError, also when
    // anything but blanks and semicolons follows it.
    SqliteStatement(const SqliteDatabase& db, const QString& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    int parameterCount() const;
    // The parameter's name with its prefix (":name"), or empty for "?".
    QString parameterName(int index) const;  // 1-based, as SQLite counts
    void bindNull(int index);
    void bindInteger(int index, qint64 value);
    void bindReal(int index, double value);
    void bindText(int index, const QString& value);
    void bindBlob(int index, const QByteArray& value);

    // Steps once; true when a row is ready. Throws SqliteError.
    bool step();
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    bool isNull(int column) const;
    bool isInteger(int column) const;
    qint64 integer(int column) const;
    // The column's bytes, valid until the next step, reset or read of the column.
    bool isBlob(int column) const;
    QByteArrayView utf8Text(int column) const;
    QByteArrayView blob(int column) const;

private:
    void check(int rc) const;
    const SqliteDatabase& db_;
    sqlite3_stmt* statement_ = nullptr;
};
