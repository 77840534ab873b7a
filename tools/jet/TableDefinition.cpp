/*
 * Serializes a table's layout into one definition block and spreads that block over pages.
 * buildTableDefinition() writes the header, the column descriptors, the names, the optional
 * primary key and the long-value maps in that order. The row counts, page numbers and row pointers
 * from TableRefs fill fields of fixed width, so the block's size depends on the layout alone.
 * tableDefinitionPages() turns that size into a page count, and writeTableDefinition() copies the
 * block onto pages the caller has already allocated.
 */
#include "TableDefinition.h"

#include <algorithm>

#include "TextCodec.h"

namespace jet {
namespace {

constexpr std::uint8_t kUserTable = 0x4E;
constexpr std::uint8_t kSystemTable = 0x53;
constexpr std::size_t kPageHeader = 8;

void appendName(Bytes& b, const QString& name)
{
    // The length prefix counts encoded bytes, not characters: a two-letter name gets 4.
    const Bytes encoded = encodeUncompressed(name);
    appendU16(b, static_cast<std::uint32_t>(encoded.size()));
    appendBytes(b, encoded);
}

void appendColumn(Bytes& b, const TableLayout& t, const ColumnLayout& c)
{
    appendU8(b, static_cast<std::uint8_t>(c.def.type));
    appendU32(b, kDefinitionStamp);
    appendU16(b, c.number);
    appendU16(b, c.varIndex);
    appendU16(b, t.system ? 0 : c.number);
    appendU16(b, t.sortOrder);  // text columns sort by it; Access writes it on every column
    appendU16(b, 0);
    appendU8(b, c.flags);
    appendU8(b, c.extraFlags);
    appendU32(b, 0);
    // Variable columns have no fixed offset and write 0; their place comes from varIndex above.
    appendU16(b, c.fixed ? c.fixedOffset : 0);
    appendU16(b, c.length);
}

void appendPhysicalIndex(Bytes& b, std::uint16_t column, const IndexRefs& refs)
{
    appendU32(b, 0x0783);
    appendU16(b, column);
    appendU8(b, 0x01);  // ascending
    // The entry has room for ten key columns. The key uses one, and the other nine are marked
    // empty with 0xFFFF.
    for (int i = 1; i < 10; ++i) {
        appendU16(b, 0xFFFF);
        appendU8(b, 0x00);
    }
    appendU32(b, refs.usageMap);
    appendU32(b, refs.rootPage);
    appendU32(b, 0);
    appendU8(b, 0x89);  // unique + required + 0x80, as Access marks a primary key
    appendZeros(b, 5);
}

void appendLogicalIndex(Bytes& b)
{
    appendU32(b, kDefinitionStamp);
    appendU32(b, 0);           // index number
    appendU32(b, 0);           // physical index it uses
    appendU8(b, 0);            // no related table
    appendU32(b, 0xFFFFFFFF);  // no related index
    appendU32(b, 0);
    appendU8(b, 0x04);
    appendU8(b, 0x04);
    appendU8(b, 0x01);  // primary key
    appendU32(b, 0);
}

}  // namespace

Bytes buildTableDefinition(const TableLayout& t, const TableRefs& refs)
{
    const bool hasKey = t.def.primaryKey.has_value();
    Bytes b;
    appendU8(b, static_cast<std::uint8_t>(PageType::TableDefinition));
    appendU8(b, 0x01);
    appendU16(b, 0);  // free bytes, set per page
    appendU32(b, 0);  // next page, set per page
    appendU32(b, 0);  // length, set below
    appendU32(b, kDefinitionStamp);
    appendU32(b, refs.rowCount);
    appendU32(b, refs.autoNumber);
    appendU8(b, 0x01);
    appendZeros(b, 3 + 4 + 8);
    appendU8(b, t.system ? kSystemTable : kUserTable);
    appendU16(b, static_cast<std::uint32_t>(t.columns.size()));
    appendU16(b, t.varCount);
    appendU16(b, static_cast<std::uint32_t>(t.columns.size()));
    // The table has either no index or just the primary key, so both index counts are 0 or 1.
    appendU32(b, hasKey ? 1 : 0);
    appendU32(b, hasKey ? 1 : 0);
    appendU32(b, refs.usedPages);
    appendU32(b, refs.freePages);
    // This entry must be present exactly when the counts above are 1, since the column descriptors
    // follow directly.
    if (hasKey) {
        appendU32(b, 0);
        appendU32(b, refs.rowCount);
        appendU32(b, 0);
    }
    for (const ColumnLayout& c : t.columns)
        appendColumn(b, t, c);
    // Names come in a second pass, after the last descriptor, and in the same column order.
    for (const ColumnLayout& c : t.columns)
        appendName(b, c.def.name);
    if (hasKey) {
        appendPhysicalIndex(b, t.columns[*t.def.primaryKey].number, refs.primaryKey);
        appendLogicalIndex(b);
        appendName(b, t.def.primaryKeyName);
    }
    for (std::size_t i = 0; i < t.longValueColumns.size(); ++i) {
        appendU16(b, t.columns[t.longValueColumns[i]].number);
        // at() throws if the caller gave fewer map entries than the table has long-value columns.
        appendU32(b, refs.longValueMaps.at(i).usedPages);
        appendU32(b, refs.longValueMaps.at(i).freePages);
    }
    // Ends the long-value list. It cannot be mistaken for a column number, as a table has at most
    // 255 columns.
    appendU16(b, 0xFFFF);
    // Fills in the length left as 0 at offset 8; it includes the 8-byte page header.
    putU32(b, 8, static_cast<std::uint32_t>(b.size()));
    return b;
}

std::uint32_t tableDefinitionPages(std::size_t size)
{
    if (size <= kPageSize)
        return 1;
    const std::size_t perPage = kPageSize - kPageHeader;
    // The first page holds 4096 bytes of the block and each further one 4088, rounded up: 4097 to
    // 8184 bytes need two pages, 8185 need three.
    return static_cast<std::uint32_t>(1 + (size - kPageSize + perPage - 1) / perPage);
}

void writeTableDefinition(PageFile& file, const std::vector<std::uint32_t>& pages, const Bytes& block)
{
    // Counts the block bytes already placed. The caller must pass as many pages as
    // tableDefinitionPages() gives for the block, or its tail is not written.
    std::size_t at = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        Bytes& page = file.page(pages[i]);
        // The block brings its own header for the first page; later pages keep 8 bytes free for
        // the one written below.
        const std::size_t from = i == 0 ? 0 : kPageHeader;
        const std::size_t take = std::min(block.size() - at, kPageSize - from);
        if (i == 0) {
            std::copy_n(block.begin(), take, page.begin());
        } else {
            std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(at), take, page.begin() + kPageHeader);
            putU8(page, 0, static_cast<std::uint8_t>(PageType::TableDefinition));
            putU8(page, 1, 0x01);
        }
        at += take;
        putU16(page, 2, static_cast<std::uint32_t>(kPageSize - from - take));
        // Links to the next page of the chain; 0 marks the last.
        putU32(page, 4, i + 1 < pages.size() ? pages[i + 1] : 0);
    }
    // Access counts the first page's free bytes net of an 8-byte margin.
    if (pages.size() == 1)
        putU16(file.page(pages[0]), 2, static_cast<std::uint32_t>(kPageSize - 8 - block.size()));
}

}  // namespace jet
