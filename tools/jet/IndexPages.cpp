#include "IndexPages.h"

#include <algorithm>

namespace jet {
namespace {

// Page layout (Jet 4): header, a bitmap at 0x1B marking where each entry ends
// (counted from 0x1E0), and the entries themselves from 0x1E0. Pages of a level
// are chained both ways. The last child of the rightmost intermediate page is its
// "child tail": named in the header, without an entry, as Access does it.
constexpr std::size_t kPrevPage = 12;
constexpr std::size_t kNextPage = 16;
constexpr std::size_t kChildTail = 20;
constexpr std::size_t kEntryEndBitmap = 0x1B;
constexpr std::size_t kFirstEntry = 0x1E0;
constexpr std::size_t kEntrySpace = kPageSize - kFirstEntry;
constexpr std::size_t kLeafEntry = 9;               // 7F, 4-byte key, 3-byte page, 1-byte slot
constexpr std::size_t kNodeEntry = kLeafEntry + 4;  // and the child page
constexpr std::size_t kLeafCapacity = kEntrySpace / kLeafEntry;
constexpr std::size_t kNodeCapacity = kEntrySpace / kNodeEntry;

// Entry bytes are big-endian; the key's sign bit is flipped so bytes sort as numbers.
Bytes leafEntry(const IndexEntry& e)
{
    const std::uint32_t key = static_cast<std::uint32_t>(e.key) ^ 0x80000000u;
    const std::uint32_t page = rowPointerPage(e.row);
    return {0x7F,
            static_cast<std::uint8_t>(key >> 24),
            static_cast<std::uint8_t>(key >> 16),
            static_cast<std::uint8_t>(key >> 8),
            static_cast<std::uint8_t>(key),
            static_cast<std::uint8_t>(page >> 16),
            static_cast<std::uint8_t>(page >> 8),
            static_cast<std::uint8_t>(page),
            static_cast<std::uint8_t>(e.row)};
}

Bytes nodeEntry(const Bytes& lastLeafEntry, std::uint32_t child)
{
    Bytes b = lastLeafEntry;
    for (int shift = 24; shift >= 0; shift -= 8)
        b.push_back(static_cast<std::uint8_t>(child >> shift));
    return b;
}

std::size_t divideUp(std::size_t a, std::size_t b)
{
    return (a + b - 1) / b;
}

// Intermediate pages over this many children; the rightmost page's tail child
// takes no entry.
std::size_t nodePagesOver(std::size_t children)
{
    return std::max<std::size_t>(1, divideUp(children - 1, kNodeCapacity));
}

// Pages per level, leaves first.
std::vector<std::size_t> levelSizes(std::size_t entries)
{
    std::vector<std::size_t> sizes{std::max<std::size_t>(1, divideUp(entries, kLeafCapacity))};
    while (sizes.back() > 1)
        sizes.push_back(nodePagesOver(sizes.back()));
    return sizes;
}

void writePage(Bytes& page, bool leaf, std::uint32_t owner, std::uint32_t prev, std::uint32_t next,
               const std::vector<Bytes>& entries)
{
    putU8(page, 0, static_cast<std::uint8_t>(leaf ? PageType::IndexLeaf : PageType::IndexNode));
    putU8(page, 1, 0x01);
    putU32(page, 4, owner);
    putU32(page, kPrevPage, prev);
    putU32(page, kNextPage, next);
    std::size_t end = 0;
    for (const Bytes& e : entries) {
        std::copy(e.begin(), e.end(), page.begin() + static_cast<std::ptrdiff_t>(kFirstEntry + end));
        end += e.size();
        page.at(kEntryEndBitmap + end / 8) =
            static_cast<std::uint8_t>(page.at(kEntryEndBitmap + end / 8) | 1u << (end % 8));
    }
    putU16(page, 2, static_cast<std::uint32_t>(kEntrySpace - end));
}

struct Level {
    std::vector<Bytes> lastEntries;  // the largest leaf entry under each page
    std::vector<std::uint32_t> pages;
};

std::vector<Bytes> slice(const std::vector<Bytes>& v, std::size_t from, std::size_t to)
{
    return {v.begin() + static_cast<std::ptrdiff_t>(from), v.begin() + static_cast<std::ptrdiff_t>(to)};
}

// Writes one level of pages over the entries of the level below (leaf entries, or
// one node entry per child page) and reports what the parent level needs.
Level writeLevel(PageFile& file, const std::vector<std::uint32_t>& pages, bool leaf, std::uint32_t owner,
                 const std::vector<Bytes>& entries, const std::vector<Bytes>& lastLeafEntries,
                 const std::vector<std::uint32_t>& children)
{
    const std::size_t capacity = leaf ? kLeafCapacity : kNodeCapacity;
    Level level{{}, pages};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const bool rightmost = i + 1 == pages.size();
        const std::size_t from = std::min(entries.size(), i * capacity);
        const std::size_t to = rightmost ? entries.size() : std::min(entries.size(), from + capacity);
        const bool tail = !leaf && rightmost;
        Bytes& page = file.page(pages[i]);
        writePage(page, leaf, owner, i > 0 ? pages[i - 1] : 0, rightmost ? 0 : pages[i + 1],
                  slice(entries, from, tail ? to - 1 : to));
        if (tail)
            putU32(page, kChildTail, children.at(to - 1));
        level.lastEntries.push_back(to > from ? lastLeafEntries[to - 1] : Bytes{});
    }
    return level;
}

}  // namespace

std::uint32_t indexPageCount(std::size_t entries)
{
    std::size_t total = 0;
    for (std::size_t n : levelSizes(entries))
        total += n;
    return static_cast<std::uint32_t>(total);
}

void writeIndexPages(PageFile& file, const std::vector<std::uint32_t>& pages, std::uint32_t owner,
                     const std::vector<IndexEntry>& entries)
{
    const std::vector<std::size_t> sizes = levelSizes(entries.size());
    // Pages run root first, so the leaves take the last ones.
    std::size_t end = pages.size();
    std::vector<Bytes> current;
    current.reserve(entries.size());
    for (const IndexEntry& e : entries)
        current.push_back(leafEntry(e));
    std::vector<Bytes> lastLeaf = current;
    std::vector<std::uint32_t> children;
    for (std::size_t depth = 0; depth < sizes.size(); ++depth) {
        const std::vector<std::uint32_t> levelPages(pages.begin() + static_cast<std::ptrdiff_t>(end - sizes[depth]),
                                                    pages.begin() + static_cast<std::ptrdiff_t>(end));
        end -= sizes[depth];
        const Level level = writeLevel(file, levelPages, depth == 0, owner, current, lastLeaf, children);
        children = level.pages;
        current.clear();
        for (std::size_t i = 0; i < level.pages.size(); ++i)
            current.push_back(nodeEntry(level.lastEntries[i], level.pages[i]));
        lastLeaf = level.lastEntries;
    }
}

}  // namespace jet
