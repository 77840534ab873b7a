#pragma once
// Usage maps: the page sets of tables, indexes and long-value columns, stored as
// 69-byte rows. An inline map is a bitmap over 512 pages from a start page; a
// larger spread becomes a reference map naming bitmap pages (type 0x05).

#include <cstdint>
#include <vector>

#include "Bytes.h"
#include "PageFile.h"
#include "Schema.h"

namespace jet {

inline constexpr std::size_t kUsageMapRow = 69;
inline constexpr std::uint32_t kInlineMapPages = 64 * 8;
inline constexpr std::uint32_t kBitmapPagePages = (kPageSize - 4) * 8;

// Builds the map row for the given pages, appending bitmap pages to file if needed.
Bytes usageMapRow(PageFile& file, std::vector<std::uint32_t> pages);
// The database-wide map of unused pages over the whole file: its bits mark the
// pages past the end, as far as the map reaches. Inline while the file fits
// 512 pages, else on bitmap pages appended to the file; call it last.
Bytes unusedPagesMapRow(PageFile& file);

}  // namespace jet
