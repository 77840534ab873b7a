/*
 * Lays out and fills the whole database in one run of writeFile(), which both public functions
 * share. Each table travels as a TablePlan: planTable() creates it, storeRows() adds its pages and
 * row count, writeUsageMaps() adds the map pointers, and the finished refs go into the table
 * definition. Definition pages are therefore reserved first, because the catalog rows name them,
 * but written near the end, when refs is complete. The global map follows all page allocation,
 * since it records which pages are unused.
 */
#include "JetWriter.h"

#include <optional>
#include <string>

#include "Catalog.h"
#include "DatabaseHeader.h"
#include "IndexPages.h"
#include "LongValue.h"
#include "PageFile.h"
#include "RowCodec.h"
#include "TableDefinition.h"
#include "UsageMap.h"

namespace jet {
namespace {

// Must match the page from the second allocate() in writeFile().
constexpr std::uint32_t kGlobalMapPage = 1;

// One table on its way into the file.
struct TablePlan {
    TableLayout layout;
    std::vector<std::uint32_t> definitionPages;
    std::vector<std::uint32_t> indexPages;
    std::vector<std::uint32_t> dataPages;
    std::vector<std::uint32_t> dataPagesWithRoom;
    std::vector<std::vector<std::uint32_t>> longValuePages;  // per long-value column
    std::vector<std::vector<std::uint32_t>> longValuePagesWithRoom;
    // Blank at first apart from the number of long-value maps; a definition built before
    // storeRows() and writeUsageMaps() have run serves only to measure its size.
    TableRefs refs;
    std::uint32_t definitionPage() const { return definitionPages.front(); }
};

// Returns nothing when the table has no key; a row that is too short, or whose key cell is null or
// of another type, throws instead.
std::optional<std::int64_t> primaryKeyOf(const TableLayout& t, const Row& row, std::size_t rowIndex)
{
    if (!t.def.primaryKey)
        return std::nullopt;
    const std::size_t k = *t.def.primaryKey;
    const auto* key = k < row.size() ? std::get_if<std::int64_t>(&row[k]) : nullptr;
    if (!key)
        throw WriteError("row " + std::to_string(rowIndex) + ": the primary key needs a number");
    return *key;
}

std::optional<std::size_t> autoNumberColumn(const TableLayout& t)
{
    for (std::size_t c = 0; c < t.columns.size(); ++c)
        if (t.columns[c].def.autoNumber)
            return c;
    return std::nullopt;
}

std::vector<std::uint32_t> allocatePages(PageFile& file, std::uint32_t count)
{
    std::vector<std::uint32_t> pages;
    pages.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        pages.push_back(file.allocate());
    return pages;
}

// Stores a row's long values, then the row itself with their places in its headers.
std::uint32_t placeRow(PageFile& file, RowPlacer& data, std::vector<RowPlacer>& longValues, EncodedRow& row)
{
    for (const PendingLongValue& lv : row.longValues) {
        const StoredLongValue stored = storeLongValue(file, longValues.at(lv.longValueColumn), lv.data);
        // The low 24 bits hold the length and the top byte the kind, so a 1000-byte value gives
        // 0x0003E8 under the kind. The length must stay below 2^24 or it would run into the kind.
        putU32(row.bytes, lv.headerOffset,
               static_cast<std::uint32_t>(lv.data.size()) | static_cast<std::uint32_t>(stored.kind) << 24);
        putU32(row.bytes, lv.headerOffset + 4, stored.firstRow);
    }
    return data.place(row.bytes);
}

// Places the rows as they come, each after its long values, then the index over them.
void storeRows(PageFile& file, TablePlan& t, const RowSource& next)
{
    RowPlacer data(file, t.definitionPage());
    std::vector<RowPlacer> longValues;
    longValues.reserve(t.layout.longValueColumns.size());
    for (std::size_t i = 0; i < t.layout.longValueColumns.size(); ++i)
        longValues.emplace_back(file, kLongValueOwner);
    const std::optional<std::size_t> autoNumber = autoNumberColumn(t.layout);
    std::vector<IndexEntry> entries;
    std::int64_t lastAutoNumber = 0;
    std::size_t count = 0;
    for (std::optional<Row> row = next(); row; row = next(), ++count) {
        const std::optional<std::int64_t> key = primaryKeyOf(t.layout, *row, count);
        // The index is written in arrival order without sorting, so the order is checked here.
        // Keys 1, 2, 2 fail at row 2, counting from 0.
        if (key && !entries.empty() && *key <= entries.back().key)
            throw WriteError("row " + std::to_string(count) + ": keys must ascend without repeats");
        EncodedRow encoded = encodeRow(t.layout, *row, count);
        const std::uint32_t pointer = placeRow(file, data, longValues, encoded);
        if (key)
            entries.push_back({static_cast<std::int32_t>(*key), pointer});
        // Keeps the highest value seen, not the last: 5, 9, 3 gives 9. Nulls are skipped, and the
        // result stays 0 when no value is positive.
        if (autoNumber)
            if (const auto* v = std::get_if<std::int64_t>(&(*row)[*autoNumber]); v && *v > lastAutoNumber)
                lastAutoNumber = *v;
    }
    t.refs.rowCount = static_cast<std::uint32_t>(count);
    t.refs.autoNumber = static_cast<std::uint32_t>(lastAutoNumber);
    t.dataPages = data.pages();
    // A page is listed as having room only if it could still take the table's smallest row.
    t.dataPagesWithRoom = data.pagesWithRoomFor(smallestRow(t.layout));
    for (const RowPlacer& p : longValues) {
        t.longValuePages.push_back(p.pages());
        t.longValuePagesWithRoom.push_back(p.pagesWithRoomFor(kMaxInlineLongValue + 1));
    }
    // The tree comes last because its page count depends on the number of keys. An empty table
    // still gets one leaf, so front() is valid. With 4096-byte pages a leaf holds 401 entries, so
    // 402 keys take two leaves and a root, three pages.
    if (t.layout.def.primaryKey) {
        t.indexPages = allocatePages(file, indexPageCount(entries.size()));
        t.refs.primaryKey.rootPage = t.indexPages.front();
        writeIndexPages(file, t.indexPages, t.definitionPage(), entries);
    }
}

// The source keeps a reference to rows, so the vector must outlive it; writeFile() passes named
// locals for that reason.
RowSource rowsOf(const std::vector<Row>& rows)
{
    return [&rows, i = std::size_t{0}]() mutable -> std::optional<Row> {
        if (i == rows.size())
            return std::nullopt;
        return rows[i++];
    };
}

// Must equal the number of store() calls writeUsageMaps() makes for the table, since the map pages
// are allocated from this sum. A key and three long-value columns give 2 + 1 + 6 = 9.
std::size_t mapRowCount(const TablePlan& t)
{
    return 2 + (t.layout.def.primaryKey ? 1 : 0) + 2 * t.layout.longValueColumns.size();
}

// Writes every usage map onto the map pages and records the pointers in refs.
void writeUsageMaps(PageFile& file, std::vector<TablePlan>& tables, const std::vector<std::uint32_t>& mapPages)
{
    std::size_t pageIndex = 0;
    startDataPage(file.page(mapPages[0]), 0);
    const auto store = [&](const std::vector<std::uint32_t>& pages) {
        const Bytes row = usageMapRow(file, pages);
        Bytes* page = &file.page(mapPages[pageIndex]);
        if (!rowFits(row.size(), dataPageRows(*page), dataPageRoom(*page))) {
            page = &file.page(mapPages[++pageIndex]);
            startDataPage(*page, 0);
        }
        return rowPointer(mapPages[pageIndex], addRow(*page, row));
    };
    for (TablePlan& t : tables) {
        t.refs.usedPages = store(t.dataPages);
        t.refs.freePages = store(t.dataPagesWithRoom);
        if (t.layout.def.primaryKey)
            t.refs.primaryKey.usageMap = store(t.indexPages);
        // planTable() put placeholders here; without the clear the real entries would land behind
        // them.
        t.refs.longValueMaps.clear();
        for (std::size_t i = 0; i < t.longValuePages.size(); ++i) {
            const std::uint32_t used = store(t.longValuePages[i]);
            t.refs.longValueMaps.push_back({used, store(t.longValuePagesWithRoom[i])});
        }
    }
}

void writeGlobalMap(PageFile& file)
{
    const Bytes unused = unusedPagesMapRow(file);
    Bytes& page = file.page(kGlobalMapPage);
    startDataPage(page, kGlobalMapPage);
    addRow(page, unused);
    addRow(page, usageMapRow(file, {}));
}

TablePlan planTable(const TableSpec& def, bool system, const DatabaseOptions& o)
{
    TablePlan t{layoutTable(def, system, o.sortOrder), {}, {}, {}, {}, {}, {}, {}};
    // Gives the blank definition its final number of map entries, so that the size measured in
    // writeFile() also holds for the finished one.
    t.refs.longValueMaps.resize(t.layout.longValueColumns.size());
    return t;
}

void writeFile(PageFile& file, const TableSpec& table, const RowSource& rows, const DatabaseOptions& options)
{
    std::vector<TablePlan> tables;
    for (const TableSpec& s : systemTables())
        tables.push_back(planTable(s, true, options));
    tables.push_back(planTable(table, false, options));

    file.allocate();             // database definition
    file.allocate();             // database-wide usage maps
    for (TablePlan& t : tables)  // MSysObjects lands on page 2, where readers look
        t.definitionPages = allocatePages(file, tableDefinitionPages(buildTableDefinition(t.layout, t.refs).size()));

    std::vector<CatalogEntry> catalog;
    catalog.reserve(tables.size());
    for (const TablePlan& t : tables)
        catalog.push_back({t.layout.def.name, t.definitionPage(), t.layout.system});
    const std::vector<Row> catalogRowsStore = catalogRows(catalog, options.creationDate);

    std::size_t mapRows = 0;
    for (const TablePlan& t : tables)
        mapRows += mapRowCount(t);
    // Each map takes its row plus a slot in the page's row table. The page count below rounds up:
    // at 10 maps a page, 21 maps take 3 pages.
    const std::size_t mapsPerPage = (kPageSize - kDataPageHeader) / (kUsageMapRow + kRowSlotSize);
    const std::vector<std::uint32_t> mapPages =
        allocatePages(file, static_cast<std::uint32_t>((mapRows + mapsPerPage - 1) / mapsPerPage));

    const std::vector<Row> noRows;
    for (std::size_t i = 0; i + 1 < tables.size(); ++i)
        storeRows(file, tables[i], rowsOf(i == 0 ? catalogRowsStore : noRows));
    storeRows(file, tables.back(), rows);
    // Needs the final page lists of all tables, and must come before the definitions, which carry
    // the pointers it records.
    writeUsageMaps(file, tables, mapPages);
    for (const TablePlan& t : tables)
        writeTableDefinition(file, t.definitionPages, buildTableDefinition(t.layout, t.refs));
    writeGlobalMap(file);
    writeDatabaseHeader(file.page(0), options);
}

}  // namespace

Bytes buildDatabase(const TableSpec& table, const std::vector<Row>& rows, const DatabaseOptions& options)
{
    PageFile file;
    writeFile(file, table, rowsOf(rows), options);
    return file.bytes();
}

void writeDatabase(const TableSpec& table, const RowSource& rows, int fd, const DatabaseOptions& options)
{
    PageFile file(fd);
    writeFile(file, table, rows, options);
    // Reached only when writeFile() succeeds; an exception before this leaves the output
    // incomplete.
    file.flush();
}

}  // namespace jet
