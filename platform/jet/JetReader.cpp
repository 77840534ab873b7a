#include "jet/JetReader.h"

#include "jet/JetBytes.h"

#include "jet/JetDateTime.h"
#include "jet/JetDecimal.h"
#include "jet/JetFileCheck.h"
#include "jet/JetFormat.h"
#include "jet/JetLongValue.h"
#include "jet/JetPages.h"
#include "jet/JetText.h"

#include <QUuid>

#include <glib.h>
#include <mdbtools.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>

namespace {

struct HandleCloser {
    void operator()(MdbHandle* handle) const { mdb_close(handle); }
};
using Handle = std::unique_ptr<MdbHandle, HandleCloser>;

struct TableFreer {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};
using TableDef = std::unique_ptr<MdbTableDef, TableFreer>;

JetAffinity affinityOf(int type)
{
    switch (type) {
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_COMPLEX:
        return JetAffinity::Integer;
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
        return JetAffinity::Real;
    case MDB_BINARY:
    case MDB_OLE:
        return JetAffinity::Blob;
    default:
        return JetAffinity::Text;  // Text, Memo, DateTime, GUID, and Numeric, exact as text
    }
}

// Little-endian reads from a page buffer; the caller has checked the bounds.
std::uint64_t le64(const unsigned char* p)
{
    return static_cast<std::uint64_t>(le32(p)) | static_cast<std::uint64_t>(le32(p + 4)) << 32;
}

double leDouble(const unsigned char* p)
{
    const std::uint64_t bits = le64(p);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

float leFloat(const unsigned char* p)
{
    const std::uint32_t bits = le32(p);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QString guidText(const unsigned char* p)
{
    // Jet stores the first three groups little-endian.
    return QUuid(le32(p), static_cast<ushort>(p[4] | p[5] << 8), static_cast<ushort>(p[6] | p[7] << 8), p[8], p[9],
                 p[10], p[11], p[12], p[13], p[14], p[15])
        .toString(QUuid::WithBraces)
        .toUpper();
}

JetValue decodedLongValue(const QByteArray& value, bool text)
{
    if (!text)
        return value;
    return JetUtf8Text{DecodeJetTextToUtf8(reinterpret_cast<const unsigned char*>(value.constData()),
                                           static_cast<std::size_t>(value.size()))};
}

class TableReader {
public:
    TableReader(MdbHandle* mdb, const JetPages& pages, std::size_t fileSize)
        : mdb_(mdb), pages_(pages), fileSize_(fileSize)
    {
    }

    void read(MdbCatalogEntry* entry, JetTableSink& sink)
    {
        TableDef table(mdb_read_table(entry));
        if (!table || !mdb_read_columns(table.get()))
            throw JetReadError("table definition not readable");
        defer_ = sink.DefersLongValues();
        sink.BeginTable(definition(*table));
        mdb_rewind_table(table.get());
        const std::size_t columns = table->num_cols;
        std::vector<JetValue> values(columns);
        std::size_t rows = 0;
        while (mdb_fetch_row(table.get())) {
            crackCurrentRow(*table, values);
            sink.Row(values);
            ++rows;
        }
        // libmdb passes over a page or row it cannot read: a table that reads
        // as more or fewer rows than its definition counts is damaged.
        if (rows != table->num_rows)
            throw JetReadError("table '" + std::string(table->name) + "': its definition counts "
                               + std::to_string(table->num_rows) + " rows, " + std::to_string(rows) + " read");
    }

private:
    static JetTable definition(const MdbTableDef& table)
    {
        JetTable result;
        result.name = QString::fromUtf8(table.name);
        result.rowsExpected = table.num_rows;
        for (unsigned i = 0; i < table.num_cols; ++i) {
            const auto* column = static_cast<const MdbColumn*>(g_ptr_array_index(table.columns, i));
            result.columns.push_back({QString::fromUtf8(column->name), column->col_type, affinityOf(column->col_type)});
        }
        return result;
    }

    // The row mdb_fetch_row has just accepted, cracked again for its null mask
    // and raw value spans.
    void crackCurrentRow(MdbTableDef& table, std::vector<JetValue>& values)
    {
        int start = 0;
        size_t length = 0;
        if (table.cur_row == 0 || mdb_find_row(mdb_, static_cast<int>(table.cur_row - 1), &start, &length) != 0)
            throw JetReadError("row not found again");
        // The slot's flag bits (0x8000 marks a relocated row) are left on.
        start &= static_cast<int>(jetformat::kRowOffsetMask);
        if (static_cast<std::size_t>(start) + length > MDB_PGSIZE)
            throw JetReadError("row outside its page");
        std::array<MdbField, MDB_MAX_COLS> fields{};
        // Returns the row's own column count, which differs from the table's
        // after columns were added or deleted; every table column is filled in.
        if (mdb_crack_row(&table, start, length, fields.data()) < 0)
            throw JetReadError("row not readable");
        for (std::size_t i = 0; i < table.num_cols; ++i) {
            const MdbField& field = fields[i];
            if (field.colnum < 0 || static_cast<unsigned>(field.colnum) >= table.num_cols)
                throw JetReadError("row names a column the table lacks");
            const auto* column =
                static_cast<const MdbColumn*>(g_ptr_array_index(table.columns, static_cast<guint>(field.colnum)));
            values[static_cast<std::size_t>(field.colnum)] = value(*column, field);
        }
    }

    JetValue value(const MdbColumn& column, const MdbField& field) const
    {
        if (column.col_type == MDB_BOOL)
            return qint64{field.is_null ? 0 : -1};  // the mask bit is the value; Jet's True is -1
        if (field.is_null)
            return std::monostate{};
        if (field.start < 0 || field.siz < 0 || field.start + field.siz > MDB_PGSIZE)
            throw JetReadError("value outside its page");
        const unsigned char* bytes = mdb_->pg_buf + field.start;
        const auto size = static_cast<std::size_t>(field.siz);
        switch (column.col_type) {
        case MDB_BYTE:
            return size >= 1 ? JetValue(qint64{bytes[0]}) : JetValue();
        case MDB_INT:
            return size >= 2 ? JetValue(qint64{static_cast<std::int16_t>(bytes[0] | bytes[1] << 8)}) : JetValue();
        case MDB_LONGINT:
        case MDB_COMPLEX:
            return size >= 4 ? JetValue(qint64{static_cast<std::int32_t>(le32(bytes))}) : JetValue();
        case MDB_MONEY:
            return size >= 8 ? JetValue(static_cast<double>(static_cast<std::int64_t>(le64(bytes))) / 10000.0)
                             : JetValue();
        case MDB_FLOAT:
            return size >= 4 ? JetValue(static_cast<double>(leFloat(bytes))) : JetValue();
        case MDB_DOUBLE:
            return size >= 8 ? JetValue(leDouble(bytes)) : JetValue();
        case MDB_DATETIME:
            return size >= 8 ? JetValue(JetDateTimeText(leDouble(bytes))) : JetValue();
        case MDB_NUMERIC:
            // The descriptor keeps precision, then scale; libmdb reads them
            // the other way round, so its col_prec is the scale.
            return size >= kJetDecimalSize ? JetValue(JetDecimalText(bytes, column.col_prec)) : JetValue();
        case MDB_REPID:
            return size >= 16 ? JetValue(guidText(bytes)) : JetValue();
        case MDB_TEXT:
            return DecodeJetText(bytes, size);
        case MDB_MEMO:
        case MDB_OLE:
            return longValue(bytes, size, column.col_type == MDB_MEMO);
        default:
            return QByteArray(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
        }
    }

    JetValue longValue(const unsigned char* field, std::size_t size, bool text) const
    {
        const std::optional<QByteArray> value = ReadLongValue(pages_, field, size);
        if (!value)
            throw JetReadError("long value damaged");
        // Every long value has rows of its own, so together they never outgrow
        // the file; rows sharing one long chain would multiply the work instead.
        longValueBytes_ += static_cast<std::size_t>(value->size());
        if (longValueBytes_ > fileSize_)
            throw JetReadError("long values overlap");
        if (defer_)
            return JetLongValueField{QByteArray(reinterpret_cast<const char*>(field), static_cast<qsizetype>(size)),
                                     text};
        return decodedLongValue(*value, text);
    }

    MdbHandle* mdb_;
    const JetPages& pages_;
    std::size_t fileSize_;
    mutable std::size_t longValueBytes_ = 0;
    bool defer_ = false;
};

}  // namespace

namespace {

// Collects the catalog rows that name user tables.
class CatalogSink : public JetTableSink {
public:
    struct Entry {
        QString name;
        std::uint32_t page;
    };

    void BeginTable(const JetTable& table) override
    {
        id_ = find(table, QStringLiteral("Id"), MDB_LONGINT);
        name_ = find(table, QStringLiteral("Name"), MDB_TEXT);
        type_ = find(table, QStringLiteral("Type"), MDB_INT);
        flags_ = find(table, QStringLiteral("Flags"), MDB_LONGINT);
    }

    void Row(const std::vector<JetValue>& values) override
    {
        const auto* type = std::get_if<qint64>(&values[type_]);
        const auto* flags = std::get_if<qint64>(&values[flags_]);
        const auto* id = std::get_if<qint64>(&values[id_]);
        const auto* name = std::get_if<QString>(&values[name_]);
        // Type 1 is a local table; flag bits 0x80000000 and 0x2 mark system tables.
        if (type && *type == 1 && id && name && (!flags || (*flags & 0x80000002) == 0)) {
            const std::uint32_t page = static_cast<std::uint32_t>(*id) & 0x00FFFFFF;
            // Two tables on one definition would read the same pages again and again.
            for (const Entry& entry : entries) {
                if (entry.page == page)
                    throw JetReadError("two tables share a definition");
            }
            entries.push_back({*name, page});
        }
    }

    std::vector<Entry> entries;

private:
    static std::size_t find(const JetTable& table, const QString& name, int type)
    {
        for (std::size_t i = 0; i < table.columns.size(); ++i) {
            if (table.columns[i].name.compare(name, Qt::CaseInsensitive) == 0 && table.columns[i].type == type)
                return i;
        }
        throw JetReadError("catalog column missing");
    }

    std::size_t id_ = 0;
    std::size_t name_ = 0;
    std::size_t type_ = 0;
    std::size_t flags_ = 0;
};

// libmdb's catalog reader also parses each object's property blob, which on
// damaged input can loop forever; the catalog is read here as a plain table.
MdbCatalogEntry catalogEntry(MdbHandle* mdb, const QString& name, std::uint32_t page)
{
    MdbCatalogEntry entry{};
    entry.mdb = mdb;
    const QByteArray utf8 = name.toUtf8().left(MDB_MAX_OBJ_NAME);
    std::memcpy(entry.object_name, utf8.constData(), static_cast<std::size_t>(utf8.size()));
    entry.object_type = MDB_TABLE;
    entry.table_pg = page;
    return entry;
}

void checkTable(const unsigned char* data, std::size_t size, std::uint32_t page)
{
    const JetFileCheckResult check = CheckJetTable(data, size, page);
    if (!check.ok)
        throw JetReadError("table definition on page " + std::to_string(page) + ": " + check.problem.toStdString());
}

}  // namespace

void ReadJetUserTables(const unsigned char* data, std::size_t size, JetTableSink& sink, const JetPages& longValues)
{
    const JetFileCheckResult check = CheckJetFile(data, size);
    if (!check.ok)
        throw JetReadError(check.problem.toStdString());
    // libmdb reads through fmemopen in read mode; it never writes the buffer.
    Handle mdb(mdb_open_buffer(const_cast<unsigned char*>(data), size, MDB_NOFLAGS));
    if (!mdb)
        throw JetReadError("not a Jet database");
    TableReader reader(mdb.get(), longValues, size);

    MdbCatalogEntry catalog = catalogEntry(mdb.get(), QStringLiteral("MSysObjects"), 2);
    CatalogSink tables;
    reader.read(&catalog, tables);
    for (const CatalogSink::Entry& table : tables.entries) {
        checkTable(data, size, table.page);
        MdbCatalogEntry entry = catalogEntry(mdb.get(), table.name, table.page);
        reader.read(&entry, sink);
    }
}

JetValue ReadLongValueField(const JetPages& file, const JetLongValueField& value)
{
    const std::optional<QByteArray> bytes =
        ReadLongValue(file, reinterpret_cast<const unsigned char*>(value.field.constData()),
                      static_cast<std::size_t>(value.field.size()));
    if (!bytes)
        throw JetReadError("long value damaged");
    return decodedLongValue(*bytes, value.text);
}
