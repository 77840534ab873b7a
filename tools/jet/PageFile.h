#pragma once
// The database file as a growing list of 4096-byte pages, plus a packer that fills
// data pages with rows.

#include <cstdint>
#include <map>
#include <vector>

#include "Bytes.h"
#include "Format.h"

namespace jet {

// Pages live in memory, or, given a file, only the most recent few: the others
// are written out as new pages come and read back when asked for, so memory
// stays the same however large the file grows. A reference from page() stays
// valid until the next allocate().
class PageFile {
public:
    PageFile() = default;
    explicit PageFile(int fd) : fd_(fd) {}
    // Appends a zeroed page and returns its number.
    std::uint32_t allocate();
    std::uint32_t pageCount() const { return count_; }
    Bytes& page(std::uint32_t number);
    // The whole file, kept in memory.
    Bytes bytes() const;
    // Writes out every page still held; throws std::system_error.
    void flush();

private:
    using Held = std::map<std::uint32_t, Bytes>;
    void writeOut(std::uint32_t number, const Bytes& page) const;
    void writeOut(Held::const_iterator from, Held::const_iterator to) const;
    int fd_ = -1;
    std::uint32_t count_ = 0;
    Held held_;
};

// Owner field of a long-value page: the ASCII text "LVAL".
inline constexpr std::uint32_t kLongValueOwner = 0x4C41564C;

// Writes the header of a data page (type 0x01) owned by the given table page.
void startDataPage(Bytes& page, std::uint32_t owner);
// Free bytes left on a data page for one more row and its slot.
std::size_t dataPageRoom(const Bytes& page);
std::uint32_t dataPageRows(const Bytes& page);
// Stores a row below the previous one; returns its slot. The row must fit.
std::uint32_t addRow(Bytes& page, const Bytes& row);
// Whether a row of this size fits a page of this many rows and free bytes.
bool rowFits(std::size_t rowSize, std::uint32_t rows, std::size_t room);

// Hands out rows on data pages of one owner, opening a new page when one is full.
class RowPlacer {
public:
    RowPlacer(PageFile& file, std::uint32_t owner) : file_(file), owner_(owner) {}
    // Returns the row pointer of the stored row.
    std::uint32_t place(const Bytes& row);
    const std::vector<std::uint32_t>& pages() const { return pages_; }
    // The pages that would still take a row of this size.
    std::vector<std::uint32_t> pagesWithRoomFor(std::size_t rowSize) const;

private:
    struct Fill {
        std::uint32_t rows = 0;
        std::size_t room = 0;
    };
    PageFile& file_;
    std::uint32_t owner_;
    std::vector<std::uint32_t> pages_;
    std::vector<Fill> fill_;  // per page, kept so that full pages need not be read back
};

}  // namespace jet

namespace jet {

// Start of a stored row inside its page.
std::size_t rowStart(const Bytes& page, std::uint32_t slot);
// Overwrites 4 bytes inside the row a row pointer names.
void patchRowU32(PageFile& file, std::uint32_t pointer, std::size_t offsetInRow, std::uint32_t value);

}  // namespace jet
