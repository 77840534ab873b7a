/*
 * Shows the snapshot's tables to SQLite through the callbacks of one virtual table module.
 * CreateSnapshotTables registers the module with the snapshot as its client data, then creates
 * each table with its index as argument, which connect turns back into a SnapshotTable. A scan
 * opens a cursor, sets it to row 0 in filter, and repeats eof, column and next until the rows run
 * out. Cells are read from the snapshot only when SQLite asks for a column, so rows are decoded
 * during the scan.
 */
#include "sqlite/JetVirtualTable.h"

#include "sqlite/DamagedCell.h"
#include "sqlite/JetSnapshot.h"
#include "sqlite/Sqlite.h"

#include <QStringList>

#include <sqlite3.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Doubling the inner quotes keeps a name from ending its own identifier: a"b becomes "a""b".
QString quoted(const QString& identifier)
{
    QString text = identifier;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString declaredType(JetAffinity affinity)
{
    switch (affinity) {
    case JetAffinity::Integer:
        return QStringLiteral("INTEGER");
    case JetAffinity::Real:
        return QStringLiteral("REAL");
    case JetAffinity::Blob:
        return QStringLiteral("BLOB");
    case JetAffinity::Text:
        break;
    }
    return QStringLiteral("TEXT COLLATE NOCASE");  // Jet compares text without regard to case
}

// SQLite ignores the table name in a declared schema, so x serves for all. The order of the
// columns matters: SQLite passes a column's position here to the column callback, which uses it as
// the snapshot's column index.
QString schemaOf(const JetTable& table)
{
    QStringList columns;
    for (const JetColumn& column : table.columns)
        columns << quoted(column.name) + QLatin1Char(' ') + declaredType(column.affinity);
    return QStringLiteral("CREATE TABLE x (%1)").arg(columns.join(QLatin1String(", ")));
}

// sqlite3_vtab and sqlite3_vtab_cursor come first, as SQLite requires.
struct Table {
    sqlite3_vtab base{};
    JetSnapshot* snapshot = nullptr;
    SnapshotTable* rows = nullptr;
};

struct Cursor {
    sqlite3_vtab_cursor base{};
    // Counted from 0; equal to the table's row count when the scan has ended.
    std::size_t row = 0;
};

// SQLite sets pVtab itself after open returns, so open need not fill it.
Table& tableOf(sqlite3_vtab_cursor* cursor)
{
    return *reinterpret_cast<Table*>(cursor->pVtab);
}

// argv[3] is the table's index in the snapshot, as CreateSnapshotTables writes it.
int connect(sqlite3* db, void* snapshot, int argc, const char* const* argv, sqlite3_vtab** vtab, char** error)
{
    auto& tables = static_cast<JetSnapshot*>(snapshot)->tables;
    // Without an argument the index is set to the table count, so the range check below refuses
    // it. That happens when a statement names the module itself as a table, which SQLite tries
    // because xCreate and xConnect are the same function.
    const std::size_t index = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : tables.size();
    // SQLite frees the message with sqlite3_free, so it has to come from sqlite3_mprintf.
    if (index >= tables.size()) {
        *error = sqlite3_mprintf("no such snapshot table");
        return SQLITE_ERROR;
    }
    const int rc = sqlite3_declare_vtab(db, schemaOf(tables[index].definition).toUtf8().constData());
    if (rc != SQLITE_OK)
        return rc;
    auto table = std::make_unique<Table>();
    table->snapshot = static_cast<JetSnapshot*>(snapshot);
    // Points at an element of the snapshot's vector, so that vector must not grow while the table
    // is connected. From the release below, disconnect owns the Table.
    table->rows = &tables[index];
    *vtab = &table.release()->base;
    return SQLITE_OK;
}

// Serves as both xDisconnect and xDestroy: dropping a table frees only the Table, and the
// snapshot's rows stay.
int disconnect(sqlite3_vtab* vtab)
{
    delete reinterpret_cast<Table*>(vtab);
    return SQLITE_OK;
}

// Every statement reads the whole table, as it would a table without indexes.
int bestIndex(sqlite3_vtab* vtab, sqlite3_index_info* info)
{
    // No constraint is marked as used, so SQLite tests every WHERE term itself and filter gets no
    // arguments to heed.
    const auto rows = static_cast<double>(reinterpret_cast<Table*>(vtab)->rows->definition.rows);
    info->estimatedCost = rows + 1;
    info->estimatedRows = static_cast<sqlite3_int64>(rows);
    return SQLITE_OK;
}

int open(sqlite3_vtab* /*vtab*/, sqlite3_vtab_cursor** cursor)
{
    *cursor = &(new Cursor)->base;
    return SQLITE_OK;
}

int close(sqlite3_vtab_cursor* cursor)
{
    delete reinterpret_cast<Cursor*>(cursor);
    return SQLITE_OK;
}

// SQLite may call this again on an open cursor, for instance on the inner table of a join, so it
// must rewind fully.
int filter(sqlite3_vtab_cursor* cursor, int /*index*/, const char* /*plan*/, int /*argc*/, sqlite3_value** /*argv*/)
{
    reinterpret_cast<Cursor*>(cursor)->row = 0;
    return SQLITE_OK;
}

int next(sqlite3_vtab_cursor* cursor)
{
    ++reinterpret_cast<Cursor*>(cursor)->row;
    ++tableOf(cursor).snapshot->rowsStepped;
    return SQLITE_OK;
}

int eof(sqlite3_vtab_cursor* cursor)
{
    // The same row count sized the snapshot's decoded flags. SQLite asks for a column or rowid
    // only while this returns 0, which keeps the row within them.
    return reinterpret_cast<Cursor*>(cursor)->row >= tableOf(cursor).rows->definition.rows ? 1 : 0;
}

// JetReadError is caught here because it must not unwind through SQLite's C code.
int column(sqlite3_vtab_cursor* cursor, sqlite3_context* context, int index)
{
    Table& table = tableOf(cursor);
    const SnapshotCell* read = nullptr;
    try {
        read =
            &table.snapshot->Read(*table.rows, reinterpret_cast<Cursor*>(cursor)->row, static_cast<std::size_t>(index));
    } catch (const JetReadError& error) {
        // Rows and long values are checked as they are read. The statement
        // goes on with the other rows; whoever reads this cell meets the damage.
        const QByteArray blob = DamagedCellBlob(table.snapshot->NoteDamage(
            *table.rows, reinterpret_cast<Cursor*>(cursor)->row, static_cast<std::size_t>(index), error.what()));
        // Transient, unlike the results below: this blob is a local, so SQLite must copy it before
        // the return.
        sqlite3_result_blob64(context, blob.constData(), static_cast<sqlite3_uint64>(blob.size()), SQLITE_TRANSIENT);
        return SQLITE_OK;
    }
    const SnapshotCell& cell = *read;
    switch (cell.kind) {
    case SnapshotCell::Kind::LongText:
    case SnapshotCell::Kind::LongBlob:  // read by now
    case SnapshotCell::Kind::Null:
        sqlite3_result_null(context);
        break;
    case SnapshotCell::Kind::Integer:
        sqlite3_result_int64(context, cell.integer);
        break;
    case SnapshotCell::Kind::Real:
        sqlite3_result_double(context, cell.real);
        break;
    case SnapshotCell::Kind::Text:
        // Static: the snapshot outlives the statement, and SQLite need not copy.
        sqlite3_result_text64(context, cell.bytes, cell.size, SQLITE_STATIC, SQLITE_UTF8);
        break;
    case SnapshotCell::Kind::Blob:
        sqlite3_result_blob64(context, cell.bytes, cell.size, SQLITE_STATIC);
        break;
    }
    return SQLITE_OK;
}

int rowid(sqlite3_vtab_cursor* cursor, sqlite3_int64* id)
{
    *id = static_cast<sqlite3_int64>(reinterpret_cast<Cursor*>(cursor)->row) + 1;
    return SQLITE_OK;
}

sqlite3_module makeModule()
{
    // Zeroed first, so callbacks not set here are null; without xUpdate SQLite refuses writes to
    // the tables.
    sqlite3_module module{};
    module.iVersion = 1;
    module.xCreate = connect;
    module.xConnect = connect;
    module.xBestIndex = bestIndex;
    module.xDisconnect = disconnect;
    module.xDestroy = disconnect;
    module.xOpen = open;
    module.xClose = close;
    module.xFilter = filter;
    module.xNext = next;
    module.xEof = eof;
    module.xColumn = column;
    module.xRowid = rowid;
    return module;
}

// SQLite keeps the pointer to the module, not a copy, so it must outlive the connection.
const sqlite3_module kModule = makeModule();

}  // namespace

void CreateSnapshotTables(SqliteDatabase& db, JetSnapshot& snapshot)
{
    // The null last argument means no destructor: the snapshot stays the caller's.
    if (sqlite3_create_module_v2(db.handle(), "jet_snapshot", &kModule, &snapshot, nullptr) != SQLITE_OK)
        throw SqliteError(db.errorText().toStdString());
    // A failure throws at once and leaves the tables created before it in place.
    for (std::size_t i = 0; i < snapshot.tables.size(); ++i) {
        // One pass over both: a name's own "%1" is not a marker to fill.
        db.execute(QStringLiteral("CREATE VIRTUAL TABLE %1 USING jet_snapshot(%2)")
                       .arg(quoted(snapshot.tables[i].definition.name), QString::number(i)));
    }
}
