/*
 * Encodes a set of page numbers as a fixed-size row, holding the bitmap itself when the pages lie
 * close together and otherwise the numbers of separate bitmap pages. usageMapRow() does this for a
 * given set, unusedPagesMapRow() for the space past the end of the file. Either may allocate
 * pages, and the second works from the page count, so an allocation made after it leaves its bits
 * out of date.
 */
#include "UsageMap.h"

#include <algorithm>

namespace jet {
namespace {

constexpr std::uint8_t kInline = 0x00;
constexpr std::uint8_t kReference = 0x01;
// One type byte, then four bytes a slot: (69 - 1) / 4 = 17 bitmap pages at most.
constexpr std::size_t kReferenceSlots = (kUsageMapRow - 1) / 4;

void setBit(Bytes& b, std::size_t at, std::uint32_t bit)
{
    b.at(at + bit / 8) = static_cast<std::uint8_t>(b.at(at + bit / 8) | 1u << (bit % 8));
}

Bytes inlineRow(std::uint32_t start, const std::vector<std::uint32_t>& pages)
{
    Bytes row;
    appendU8(row, kInline);
    appendU32(row, start);
    appendZeros(row, kUsageMapRow - 5);
    for (std::uint32_t p : pages)
        setBit(row, 5, p - start);
    return row;
}

Bytes referenceRow(PageFile& file, const std::vector<std::uint32_t>& pages)
{
    // Relies on the caller's sorting: back() is the highest page and decides the number of slots.
    const std::size_t slotCount = pages.back() / kBitmapPagePages + 1;
    if (slotCount > kReferenceSlots)
        throw WriteError("database too large for a usage map");
    Bytes row(kUsageMapRow, 0);
    row[0] = kReference;
    for (std::size_t slot = 0; slot < slotCount; ++slot) {
        const auto first = static_cast<std::uint32_t>(slot * kBitmapPagePages);
        std::vector<std::uint32_t> mine;
        for (std::uint32_t p : pages)
            if (p >= first && p - first < kBitmapPagePages)
                mine.push_back(p - first);
        // A slot without pages keeps its zero entry and costs no bitmap page.
        if (mine.empty())
            continue;
        const std::uint32_t number = file.allocate();
        Bytes& bitmap = file.page(number);
        putU8(bitmap, 0, static_cast<std::uint8_t>(PageType::UsageBitmap));
        putU8(bitmap, 1, 0x01);
        for (std::uint32_t bit : mine)
            setBit(bitmap, 4, bit);
        putU32(row, 1 + 4 * slot, number);
    }
    return row;
}

}  // namespace

Bytes usageMapRow(PageFile& file, std::vector<std::uint32_t> pages)
{
    std::sort(pages.begin(), pages.end());
    if (pages.empty() || pages.back() < kInlineMapPages)
        return inlineRow(0, pages);
    // Bits count from the lowest page: 600 and 1111 are 511 apart and fit, 600 and 1112 do not.
    if (pages.back() - pages.front() < kInlineMapPages)
        return inlineRow(pages.front(), pages);
    return referenceRow(file, pages);
}

Bytes unusedPagesMapRow(PageFile& file)
{
    const std::uint32_t count = file.pageCount();
    std::vector<std::uint32_t> unused;
    if (count <= kInlineMapPages) {
        for (std::uint32_t p = count; p < kInlineMapPages; ++p)
            unused.push_back(p);
        return inlineRow(0, unused);
    }
    // The bitmap pages are part of the file they map.
    std::uint32_t bitmapPages = 1;
    // Each added bitmap page also lengthens the file to be covered. With count equal to
    // kBitmapPagePages one page falls short by one, so two are taken.
    while (bitmapPages * kBitmapPagePages < count + bitmapPages)
        ++bitmapPages;
    if (bitmapPages > kReferenceSlots)
        throw WriteError("database too large for a usage map");
    Bytes row(kUsageMapRow, 0);
    row[0] = kReference;
    for (std::uint32_t slot = 0; slot < bitmapPages; ++slot) {
        const std::uint32_t number = file.allocate();
        Bytes& bitmap = file.page(number);
        putU8(bitmap, 0, static_cast<std::uint8_t>(PageType::UsageBitmap));
        putU8(bitmap, 1, 0x01);
        const std::uint32_t first = slot * kBitmapPagePages;
        for (std::uint32_t p = std::max(first, count + bitmapPages); p < first + kBitmapPagePages; ++p)
            setBit(bitmap, 4, p - first);
        putU32(row, 1 + 4 * slot, number);
    }
    return row;
}

}  // namespace jet
