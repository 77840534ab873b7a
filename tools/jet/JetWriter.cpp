#include "JetWriter.h"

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

constexpr std::uint32_t kGlobalMapPage = 1;

// One table on its way into the file.
struct TablePlan {
    TableLayout layout;
    const std::vector<Row>* rows = nullptr;  // owned by the caller of buildDatabase
    std::vector<std::uint32_t> definitionPages;
    std::vector<std::uint32_t> indexPages;
    std::vector<std::uint32_t> dataPages;
    std::vector<std::vector<std::uint32_t>> longValuePages;  // per long-value column
    TableRefs refs;
    std::uint32_t definitionPage() const { return definitionPages.front(); }
};

void checkKeyOrder(const TableLayout& t, const std::vector<Row>& rows)
{
    if (!t.def.primaryKey)
        return;
    const std::size_t k = *t.def.primaryKey;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto* key = k < rows[i].size() ? std::get_if<std::int64_t>(&rows[i][k]) : nullptr;
        if (!key)
            throw WriteError("row " + std::to_string(i) + ": the primary key needs a number");
        if (i > 0) {
            const auto* prev = std::get_if<std::int64_t>(&rows[i - 1][k]);
            if (prev && *key <= *prev)
                throw WriteError("row " + std::to_string(i) + ": keys must ascend without repeats");
        }
    }
}

std::uint32_t lastAutoNumber(const TableLayout& t, const std::vector<Row>& rows)
{
    for (std::size_t c = 0; c < t.columns.size(); ++c) {
        if (!t.columns[c].def.autoNumber)
            continue;
        std::int64_t last = 0;
        for (const Row& r : rows)
            if (const auto* v = std::get_if<std::int64_t>(&r.at(c)); v && *v > last)
                last = *v;
        return static_cast<std::uint32_t>(last);
    }
    return 0;
}

std::vector<std::uint32_t> allocatePages(PageFile& file, std::uint32_t count)
{
    std::vector<std::uint32_t> pages;
    for (std::uint32_t i = 0; i < count; ++i)
        pages.push_back(file.allocate());
    return pages;
}

// Places the rows, then their long values, then the index over them.
void storeRows(PageFile& file, TablePlan& t)
{
    std::vector<EncodedRow> encoded;
    encoded.reserve(t.rows->size());
    for (std::size_t i = 0; i < t.rows->size(); ++i)
        encoded.push_back(encodeRow(t.layout, (*t.rows)[i], i));

    RowPlacer data(file, t.definitionPage());
    std::vector<std::uint32_t> pointers;
    pointers.reserve(encoded.size());
    for (const EncodedRow& r : encoded)
        pointers.push_back(data.place(r.bytes));
    t.dataPages = data.pages();

    std::vector<RowPlacer> longValues;
    for (std::size_t i = 0; i < t.layout.longValueColumns.size(); ++i)
        longValues.emplace_back(file, kLongValueOwner);
    for (std::size_t r = 0; r < encoded.size(); ++r) {
        for (const PendingLongValue& lv : encoded[r].longValues) {
            const StoredLongValue stored = storeLongValue(file, longValues.at(lv.longValueColumn), lv.data);
            patchRowU32(file, pointers[r], lv.headerOffset,
                        static_cast<std::uint32_t>(lv.data.size()) | static_cast<std::uint32_t>(stored.kind) << 24);
            patchRowU32(file, pointers[r], lv.headerOffset + 4, stored.firstRow);
        }
    }
    for (const RowPlacer& p : longValues)
        t.longValuePages.push_back(p.pages());

    if (t.layout.def.primaryKey) {
        std::vector<IndexEntry> entries;
        entries.reserve(t.rows->size());
        for (std::size_t r = 0; r < t.rows->size(); ++r)
            entries.push_back(
                {static_cast<std::int32_t>(std::get<std::int64_t>((*t.rows)[r][*t.layout.def.primaryKey])),
                 pointers[r]});
        writeIndexPages(file, t.indexPages, t.definitionPage(), entries);
    }
}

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
        t.refs.freePages = store(t.dataPages);  // Access mirrors the used pages here
        if (t.layout.def.primaryKey)
            t.refs.primaryKey.usageMap = store(t.indexPages);
        t.refs.longValueMaps.clear();
        for (const auto& pages : t.longValuePages) {
            const std::uint32_t used = store(pages);
            t.refs.longValueMaps.push_back({used, store(pages)});
        }
    }
}

void writeGlobalMap(PageFile& file)
{
    Bytes& page = file.page(kGlobalMapPage);
    startDataPage(page, kGlobalMapPage);
    addRow(page, unusedPagesMapRow(file.pageCount()));
    addRow(page, unusedPagesMapRow(kInlineMapPages));
}

TablePlan planTable(const TableSpec& def, bool system, const std::vector<Row>& rows, const DatabaseOptions& o)
{
    TablePlan t{layoutTable(def, system, o.sortOrder), &rows, {}, {}, {}, {}, {}};
    checkKeyOrder(t.layout, rows);
    t.refs.rowCount = static_cast<std::uint32_t>(rows.size());
    t.refs.autoNumber = lastAutoNumber(t.layout, rows);
    t.refs.longValueMaps.resize(t.layout.longValueColumns.size());
    return t;
}

}  // namespace

Bytes buildDatabase(const TableSpec& table, const std::vector<Row>& rows, const DatabaseOptions& options)
{
    const std::vector<Row> noRows;
    std::vector<Row> catalogRowsStore;
    std::vector<TablePlan> tables;
    for (const TableSpec& s : systemTables())
        tables.push_back(planTable(s, true, noRows, options));
    tables.push_back(planTable(table, false, rows, options));

    PageFile file;
    file.allocate();             // database definition
    file.allocate();             // database-wide usage maps
    for (TablePlan& t : tables)  // MSysObjects lands on page 2, where readers look
        t.definitionPages = allocatePages(file, tableDefinitionPages(buildTableDefinition(t.layout, t.refs).size()));

    std::vector<CatalogEntry> catalog;
    for (const TablePlan& t : tables)
        catalog.push_back({t.layout.def.name, t.definitionPage(), t.layout.system});
    catalogRowsStore = catalogRows(catalog, options.creationDate);
    tables.front().rows = &catalogRowsStore;
    tables.front().refs.rowCount = static_cast<std::uint32_t>(catalogRowsStore.size());

    std::size_t mapRows = 0;
    for (const TablePlan& t : tables)
        mapRows += mapRowCount(t);
    const std::size_t mapsPerPage = (kPageSize - kDataPageHeader) / (kUsageMapRow + kRowSlotSize);
    const std::vector<std::uint32_t> mapPages =
        allocatePages(file, static_cast<std::uint32_t>((mapRows + mapsPerPage - 1) / mapsPerPage));

    for (TablePlan& t : tables) {
        if (t.layout.def.primaryKey) {
            t.indexPages = allocatePages(file, indexPageCount(t.rows->size()));
            t.refs.primaryKey.rootPage = t.indexPages.front();
        }
        storeRows(file, t);
    }
    writeUsageMaps(file, tables, mapPages);
    for (const TablePlan& t : tables)
        writeTableDefinition(file, t.definitionPages, buildTableDefinition(t.layout, t.refs));
    writeGlobalMap(file);
    writeDatabaseHeader(file.page(0), options);
    return file.bytes();
}

}  // namespace jet
