#include "PageFile.h"

#include <algorithm>
#include <stdexcept>

namespace jet {

std::uint32_t PageFile::allocate()
{
    pages_.emplace_back(kPageSize, 0);
    return pageCount() - 1;
}

Bytes PageFile::bytes() const
{
    Bytes out;
    out.reserve(pages_.size() * kPageSize);
    for (const Bytes& p : pages_)
        appendBytes(out, p);
    return out;
}

void startDataPage(Bytes& page, std::uint32_t owner)
{
    std::fill(page.begin(), page.end(), 0);
    putU8(page, 0, static_cast<std::uint8_t>(PageType::Data));
    putU8(page, 1, 0x01);
    putU16(page, 2, kPageSize - kDataPageHeader);
    putU32(page, 4, owner);
}

std::uint32_t dataPageRows(const Bytes& page)
{
    return getU16(page, 12);
}

std::size_t dataPageRoom(const Bytes& page)
{
    return getU16(page, 2);
}

bool rowFits(std::size_t rowSize, std::uint32_t rows, std::size_t room)
{
    return rows < kMaxRowsPerPage && rowSize + kRowSlotSize <= room;
}

std::uint32_t addRow(Bytes& page, const Bytes& row)
{
    const std::uint32_t slot = dataPageRows(page);
    if (!rowFits(row.size(), slot, dataPageRoom(page)))
        throw std::logic_error("row does not fit the page");
    const std::size_t end = slot == 0 ? kPageSize : getU16(page, kDataPageHeader + 2 * (slot - 1));
    const std::size_t start = end - row.size();
    std::copy(row.begin(), row.end(), page.begin() + static_cast<std::ptrdiff_t>(start));
    putU16(page, kDataPageHeader + 2 * slot, static_cast<std::uint32_t>(start));
    putU16(page, 12, slot + 1);
    putU16(page, 2, static_cast<std::uint32_t>(dataPageRoom(page) - row.size() - kRowSlotSize));
    return slot;
}

std::uint32_t RowPlacer::place(const Bytes& row)
{
    if (pages_.empty()
        || !rowFits(row.size(), dataPageRows(file_.page(pages_.back())), dataPageRoom(file_.page(pages_.back())))) {
        const std::uint32_t number = file_.allocate();
        startDataPage(file_.page(number), owner_);
        pages_.push_back(number);
    }
    const std::uint32_t page = pages_.back();
    return rowPointer(page, addRow(file_.page(page), row));
}

}  // namespace jet

namespace jet {

std::size_t rowStart(const Bytes& page, std::uint32_t slot)
{
    return getU16(page, kDataPageHeader + 2 * slot) & 0x1FFF;
}

void patchRowU32(PageFile& file, std::uint32_t pointer, std::size_t offsetInRow, std::uint32_t value)
{
    Bytes& page = file.page(pointer >> 8);
    putU32(page, rowStart(page, pointer & 0xFF) + offsetInRow, value);
}

}  // namespace jet
