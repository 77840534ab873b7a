#pragma once
// The table definition (TDEF) block: header, column descriptors and names, index
// definitions and names, and the per-long-value-column usage maps.

#include <cstdint>
#include <vector>

#include "Bytes.h"
#include "PageFile.h"
#include "TableLayout.h"

namespace jet {

struct IndexRefs {
    std::uint32_t usageMap = 0;  // row pointer
    std::uint32_t rootPage = 0;
};

struct LongValueMapRefs {
    std::uint32_t usedPages = 0;  // row pointers
    std::uint32_t freePages = 0;
};

struct TableRefs {
    std::uint32_t rowCount = 0;
    std::uint32_t autoNumber = 0;  // last value handed out
    std::uint32_t usedPages = 0;   // row pointers to the table's usage maps
    std::uint32_t freePages = 0;
    IndexRefs primaryKey;
    std::vector<LongValueMapRefs> longValueMaps;  // one per long-value column, in column order
};

// The whole definition as one block, starting with the 8-byte page header.
Bytes buildTableDefinition(const TableLayout& table, const TableRefs& refs);
// Pages needed to hold a definition of this many bytes.
std::uint32_t tableDefinitionPages(std::size_t size);
// Writes the block onto the given pages, chaining continuation pages.
void writeTableDefinition(PageFile& file, const std::vector<std::uint32_t>& pages, const Bytes& block);

}  // namespace jet
