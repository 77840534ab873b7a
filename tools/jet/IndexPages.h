#pragma once
// The B-tree pages of an index on one Long column: leaf pages (type 0x04) holding
// an entry per row in key order, and intermediate pages (type 0x03) above them
// when the entries need more than one leaf.

#include <cstdint>
#include <vector>

#include "PageFile.h"

namespace jet {

struct IndexEntry {
    std::int32_t key = 0;
    std::uint32_t row = 0;  // row pointer
};

// Pages the tree over this many entries takes (at least one leaf).
std::uint32_t indexPageCount(std::size_t entries);
// Writes the tree onto pages, root first; entries must ascend by key.
void writeIndexPages(PageFile& file, const std::vector<std::uint32_t>& pages, std::uint32_t owner,
                     const std::vector<IndexEntry>& entries);

}  // namespace jet
