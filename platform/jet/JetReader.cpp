#include "jet/JetReader.h"

#include "jet/JetBytes.h"

#include "jet/JetDateTime.h"
#include "jet/JetDecimal.h"
#include "jet/JetFileCheck.h"
#include "jet/JetFormat.h"
#include "jet/JetLongValue.h"
#include "jet/JetPages.h"
#include "jet/JetRowLayout.h"
#include "jet/JetText.h"

#include <QUuid>

#include <glib.h>
#include <mdbtools.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace {

struct TableFreer {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};
using TableDef = std::unique_ptr<MdbTableDef, TableFreer>;

struct HandleCloser {
    void operator()(MdbHandle* handle) const { mdb_close(handle); }
};
using Handle = std::unique_ptr<MdbHandle, HandleCloser>;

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

// A table's row that is not deleted: its data page and row slot.
struct JetRowPlace {
    std::uint32_t page = 0;
    std::uint16_t slot = 0;
};

// Decodes rows of the tables libmdb has read the definitions of, from the
// pages of the file's image.
class RowDecoder {
public:
    explicit RowDecoder(MdbHandle* mdb) : mdb_(mdb) {}

    static JetTable definition(const MdbTableDef& table, std::size_t rows)
    {
        JetTable result;
        result.name = QString::fromUtf8(table.name);
        result.rows = rows;
        for (unsigned i = 0; i < table.num_cols; ++i) {
            const auto* column = static_cast<const MdbColumn*>(g_ptr_array_index(table.columns, i));
            result.columns.push_back({QString::fromUtf8(column->name), column->col_type, affinityOf(column->col_type)});
        }
        return result;
    }

    // What the table's definition allows its rows; maxColumns is the
    // definition's own count of column numbers given, deleted ones included.
    static JetRowShape shape(const MdbTableDef& table, unsigned maxColumns)
    {
        JetRowShape result;
        result.columns = std::max(maxColumns, table.num_cols);
        result.variable = table.num_var_cols > 0;
        for (unsigned i = 0; i < table.num_cols; ++i) {
            const auto* column = static_cast<const MdbColumn*>(g_ptr_array_index(table.columns, i));
            const auto number = static_cast<unsigned>(std::max(column->col_num, 0));
            result.columns = std::max(result.columns, number + 1);
            if (column->is_fixed)
                result.fixed.push_back({number, std::size_t{2}
                                                    + static_cast<std::size_t>(std::max(column->fixed_offset, 0))
                                                    + static_cast<std::size_t>(std::max(column->col_size, 0))});
        }
        return result;
    }

    // The row at that place, its values from its null mask and raw spans.
    void decode(MdbTableDef& table, const JetRowShape& shape, const JetRowPlace& row, std::vector<JetValue>& values)
    {
        int start = 0;
        size_t length = 0;
        // libmdb keeps the page it read last; other reads of its own (a table
        // definition, a usage map) leave it as it was.
        if (mdb_->cur_pg != row.page && mdb_read_pg(mdb_, row.page) != MDB_PGSIZE)
            throw JetReadError("row not found");
        if (mdb_find_row(mdb_, row.slot, &start, &length) != 0)
            throw JetReadError("row not found");
        // The slot's flag bits (0x8000 marks a relocated row) are left on.
        start &= static_cast<int>(jetformat::kRowOffsetMask);
        if (static_cast<std::size_t>(start) + length > MDB_PGSIZE)
            throw JetReadError("row outside its page");
        if (const std::string problem = JetRowLayoutProblem(mdb_->pg_buf + start, length, shape); !problem.empty())
            throw JetReadError(problem);
        std::array<MdbField, MDB_MAX_COLS> fields{};
        // Returns the row's own column count, which differs from the table's
        // after columns were added or deleted; every table column is filled in.
        if (mdb_crack_row(&table, start, length, fields.data()) < 0)
            throw JetReadError("row not readable");
        values.assign(table.num_cols, JetValue());
        for (std::size_t i = 0; i < table.num_cols; ++i) {
            const MdbField& field = fields[i];
            if (field.colnum < 0 || static_cast<unsigned>(field.colnum) >= table.num_cols)
                throw JetReadError("row names a column the table lacks");
            const auto* column =
                static_cast<const MdbColumn*>(g_ptr_array_index(table.columns, static_cast<guint>(field.colnum)));
            values[static_cast<std::size_t>(field.colnum)] = value(*column, field);
        }
    }

private:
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
            // Read, and checked, when it is asked for.
            return JetLongValueField{QByteArray(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size)),
                                     column.col_type == MDB_MEMO};
        default:
            return QByteArray(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
        }
    }

    MdbHandle* mdb_;
};

// The user tables the catalog's rows name.
class CatalogTables {
public:
    struct Entry {
        QString name;
        std::uint32_t page;
    };

    explicit CatalogTables(const JetTable& catalog)
        : id_(find(catalog, QStringLiteral("Id"), MDB_LONGINT)),
          name_(find(catalog, QStringLiteral("Name"), MDB_TEXT)),
          type_(find(catalog, QStringLiteral("Type"), MDB_INT)),
          flags_(find(catalog, QStringLiteral("Flags"), MDB_LONGINT))
    {
    }

    void add(const std::vector<JetValue>& values)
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

    std::size_t id_;
    std::size_t name_;
    std::size_t type_;
    std::size_t flags_;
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

std::vector<JetDataPage> checkedPages(const JetFileCheckResult& check, const std::string& where)
{
    if (!check.ok)
        throw JetReadError(where + check.problem.toStdString());
    return check.pages;
}

}  // namespace

struct JetUserTables::Open {
    struct Table {
        std::unique_ptr<MdbCatalogEntry> entry;  // the definition refers to it
        TableDef table;
        JetRowShape shape;
        std::vector<JetDataPage> pages;
        std::vector<std::size_t> ends;  // each page's rows end here, counted from the table's first
        // The page rows were last found on, and the slots of its rows.
        std::size_t current = std::numeric_limits<std::size_t>::max();
        std::vector<std::uint16_t> liveSlots;

        std::size_t rows() const { return ends.empty() ? 0 : ends.back(); }
    };

    Open(std::unique_ptr<JetPages> pages, std::size_t size) : file(std::move(pages)), structure(*file)
    {
        std::vector<JetDataPage> catalogPages = checkedPages(CheckJetFile(structure, size), {});
        // libmdb reads through fmemopen in read mode; it never writes the
        // image. The checks have copied into it every page libmdb is led to
        // but the data pages, which are copied as their rows are read.
        mdb.reset(mdb_open_buffer(const_cast<unsigned char*>(structure.image()), structure.count() * MDB_PGSIZE,
                                  MDB_NOFLAGS));
        if (!mdb)
            throw JetReadError("not a Jet database");
        Table catalog = definition(catalogEntry(mdb.get(), QStringLiteral("MSysObjects"), 2), std::move(catalogPages));
        CatalogTables named(RowDecoder::definition(*catalog.table, catalog.rows()));
        std::vector<JetValue> values;
        for (std::size_t row = 0; row < catalog.rows(); ++row) {
            read(catalog, row, values);
            named.add(values);
        }
        for (const CatalogTables::Entry& entry : named.entries) {
            std::vector<JetDataPage> rows = checkedPages(
                CheckJetTable(structure, entry.page), "table definition on page " + std::to_string(entry.page) + ": ");
            tables.push_back(definition(catalogEntry(mdb.get(), entry.name, entry.page), std::move(rows)));
        }
    }

    // The column numbers a table's definition has given, deleted ones
    // included: a row written before a column was deleted counts that one too.
    unsigned definedColumns(std::uint32_t definitionPage) const
    {
        const unsigned char* page = structure.peek(definitionPage);
        return page ? le16(page + jetformat::kTableDefinitionColumnNumbers) : 0;
    }

    Table definition(const MdbCatalogEntry& place, std::vector<JetDataPage> pages) const
    {
        auto entry = std::make_unique<MdbCatalogEntry>(place);
        TableDef table(mdb_read_table(entry.get()));
        if (!table || !mdb_read_columns(table.get()))
            throw JetReadError("table definition not readable");
        std::vector<std::size_t> ends;
        ends.reserve(pages.size());
        std::size_t rows = 0;
        for (const JetDataPage& page : pages)
            ends.push_back(rows += page.rows);
        // A page or row lost to damage leaves the table with fewer rows than
        // its definition counts; a slot made from other bytes, with more.
        if (rows != table->num_rows)
            throw JetReadError("table '" + std::string(table->name) + "': its definition counts "
                               + std::to_string(table->num_rows) + " rows, " + std::to_string(rows) + " read");
        Table result;
        result.shape = RowDecoder::shape(*table, definedColumns(static_cast<std::uint32_t>(place.table_pg)));
        result.entry = std::move(entry);
        result.table = std::move(table);
        result.pages = std::move(pages);
        result.ends = std::move(ends);
        return result;
    }

    // Row `row`, its data page copied into the image when first read, and
    // checked again there: the file may have changed since it was checked.
    void read(Table& table, std::size_t row, std::vector<JetValue>& values)
    {
        const auto at =
            static_cast<std::size_t>(std::upper_bound(table.ends.begin(), table.ends.end(), row) - table.ends.begin());
        if (at >= table.pages.size())
            throw JetReadError("no such row");
        const JetDataPage& page = table.pages[at];
        if (table.current != at) {
            table.current = std::numeric_limits<std::size_t>::max();
            const unsigned char* bytes = structure.page(page.number);
            if (!bytes)
                throw JetReadError("data page " + std::to_string(page.number) + " cannot be read");
            const JetFileCheckResult check = CheckJetDataPage(
                bytes, page.number, static_cast<std::uint32_t>(table.entry->table_pg), table.liveSlots);
            if (!check.ok)
                throw JetReadError(check.problem.toStdString());
            if (table.liveSlots.size() != page.rows)
                throw JetReadError("data page " + std::to_string(page.number) + " changed since the file was opened");
            table.current = at;
        }
        const std::size_t first = at == 0 ? 0 : table.ends[at - 1];
        const JetRowPlace place{page.number, table.liveSlots[row - first]};
        try {
            RowDecoder(mdb.get()).decode(*table.table, table.shape, place, values);
        } catch (const JetReadError& error) {
            // Where the damage lies, for whoever looks at the file.
            throw JetReadError("page " + std::to_string(place.page) + ", slot " + std::to_string(place.slot) + ": "
                               + error.what());
        }
    }

    std::unique_ptr<JetPages> file;
    JetPagesCopied structure;
    Handle mdb;  // reads the structure's image
    std::vector<Table> tables;
};

JetUserTables::JetUserTables(std::unique_ptr<JetPages> file, std::size_t size)
    : open_(std::make_unique<Open>(std::move(file), size))
{
    for (const Open::Table& table : open_->tables)
        definitions_.push_back(RowDecoder::definition(*table.table, table.rows()));
}

JetUserTables::~JetUserTables() = default;

void JetUserTables::ReadRow(std::size_t table, std::size_t row, std::vector<JetValue>& values)
{
    open_->read(open_->tables.at(table), row, values);
}

QByteArray ReadLongValueBytes(const JetPages& file, const JetLongValueField& value)
{
    const std::optional<QByteArray> bytes =
        ReadLongValue(file, reinterpret_cast<const unsigned char*>(value.field.constData()),
                      static_cast<std::size_t>(value.field.size()));
    if (!bytes)
        throw JetReadError("long value damaged");
    return *bytes;
}

JetValue ReadLongValueField(const JetPages& file, const JetLongValueField& value, std::size_t* storedBytes)
{
    const QByteArray bytes = ReadLongValueBytes(file, value);
    if (storedBytes)
        *storedBytes = static_cast<std::size_t>(bytes.size());
    return decodedLongValue(bytes, value.text);
}
