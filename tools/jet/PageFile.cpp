/*
 * Keeps database pages in a map keyed by page number and packs rows into data pages on top of it.
 * allocate() adds zeroed pages and, when a file descriptor is set, writes older ones out; page()
 * finds a held page or reads it back. A row goes from RowPlacer::place() through addRow() into the
 * newest page, and the returned row pointer can later go to patchRowU32(). Changes are made in the
 * held copy, so with a file they reach the disk when the page is evicted or at flush().
 */
#include "PageFile.h"

#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace jet {
namespace {

// Enough for the pages being filled (a data page, a long-value page, a chain's
// previous row) many times over; the rest go out in file order.
constexpr std::size_t kHeldPages = 256;

off_t pageOffset(std::uint32_t number)
{
    return static_cast<off_t>(number) * static_cast<off_t>(kPageSize);
}

}  // namespace

std::uint32_t PageFile::allocate()
{
    // Eviction happens here and not in page(), which is what keeps references from page() valid
    // between allocations. It leaves 128 pages held: with 256 held, the lowest 128 go out. Erasing
    // comes after writing, so a failed write loses nothing.
    if (fd_ >= 0 && held_.size() >= kHeldPages) {
        // The lowest pages first: the pages being filled are the newest.
        auto end = held_.begin();
        std::advance(end, static_cast<std::ptrdiff_t>(held_.size() - kHeldPages / 2));
        writeOut(held_.cbegin(), Held::const_iterator(end));
        held_.erase(held_.begin(), end);
    }
    held_.emplace(count_, Bytes(kPageSize, 0));
    return count_++;
}

Bytes& PageFile::page(std::uint32_t number)
{
    if (number >= count_)
        throw std::out_of_range("page past the end of the file");
    // A page below count_ that is not held has been written out before, so it can be read from the
    // file.
    auto found = held_.find(number);
    if (found != held_.end())
        return found->second;
    Bytes bytes(kPageSize, 0);
    for (std::size_t done = 0; done < kPageSize;) {
        const ssize_t got =
            ::pread(fd_, bytes.data() + done, kPageSize - done, pageOffset(number) + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        // Zero means the file ended inside the page. errno is not set in that case, so EIO stands
        // in for it.
        if (got <= 0)
            throw std::system_error(got < 0 ? errno : EIO, std::generic_category(), "reading a page back");
        done += static_cast<std::size_t>(got);
    }
    // Map nodes do not move, so adding this page leaves references to other held pages intact.
    return held_.emplace(number, std::move(bytes)).first->second;
}

void PageFile::writeOut(std::uint32_t number, const Bytes& page) const
{
    for (std::size_t done = 0; done < kPageSize;) {
        const ssize_t put =
            ::pwrite(fd_, page.data() + done, kPageSize - done, pageOffset(number) + static_cast<off_t>(done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            throw std::system_error(put < 0 ? errno : EIO, std::generic_category(), "writing a page");
        done += static_cast<std::size_t>(put);
    }
}

// Runs of consecutive pages go out in one call each: a call per page cost more
// than the rest of the write.
void PageFile::writeOut(Held::const_iterator from, Held::const_iterator to) const
{
    while (from != to) {
        std::vector<iovec> run;
        const std::uint32_t first = from->first;
        // A run ends at a gap in the numbers or at 256 pages. Held pages 3, 4, 5 and 9 make two
        // calls, one for 3 to 5 and one for 9.
        for (; from != to && from->first == first + run.size() && run.size() < kHeldPages; ++from)
            run.push_back({const_cast<std::uint8_t*>(from->second.data()), kPageSize});
        const ssize_t put = ::pwritev(fd_, run.data(), static_cast<int>(run.size()), pageOffset(first));
        if (put == static_cast<ssize_t>(run.size() * kPageSize))
            continue;
        // Interrupted or short: page by page, which reports a real error.
        for (std::uint32_t i = 0; i < run.size(); ++i)
            writeOut(first + i, held_.at(first + i));
    }
}

void PageFile::flush()
{
    // The pages are dropped only after the write succeeds; a later page() call reads them back.
    writeOut(held_.cbegin(), held_.cend());
    held_.clear();
}

Bytes PageFile::bytes() const
{
    if (fd_ >= 0)
        throw std::logic_error("the pages are in a file");
    Bytes out;
    out.reserve(held_.size() * kPageSize);
    // The map iterates in page order and nothing is evicted without a file, so page n lands at n *
    // kPageSize.
    for (const auto& held : held_)
        appendBytes(out, held.second);
    return out;
}

void startDataPage(Bytes& page, std::uint32_t owner)
{
    std::fill(page.begin(), page.end(), 0);
    putU8(page, 0, static_cast<std::uint8_t>(PageType::Data));
    putU8(page, 1, 0x01);
    // Offset 2 holds the free byte count that dataPageRoom() reads and addRow() lowers.
    putU16(page, 2, kPageSize - kDataPageHeader);
    putU32(page, 4, owner);
}

std::uint32_t dataPageRows(const Bytes& page)
{
    return getU16(page, kDataPageRowCount);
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
    // Rows grow down from the page end while their slots grow up after the header. Rows of 100 and
    // then 50 bytes start at 3996 and 3946.
    const std::size_t end = slot == 0 ? kPageSize : getU16(page, kDataPageHeader + kRowSlotSize * (slot - 1));
    const std::size_t start = end - row.size();
    std::copy(row.begin(), row.end(), page.begin() + static_cast<std::ptrdiff_t>(start));
    putU16(page, kDataPageHeader + kRowSlotSize * slot, static_cast<std::uint32_t>(start));
    putU16(page, kDataPageRowCount, slot + 1);
    // The slot is charged along with the row; the rowFits() check above keeps this from going
    // below zero.
    putU16(page, 2, static_cast<std::uint32_t>(dataPageRoom(page) - row.size() - kRowSlotSize));
    return slot;
}

std::uint32_t RowPlacer::place(const Bytes& row)
{
    // Only the newest page is tried, so room left on earlier pages is not used by later, smaller
    // rows.
    if (pages_.empty()
        || !rowFits(row.size(), dataPageRows(file_.page(pages_.back())), dataPageRoom(file_.page(pages_.back())))) {
        const std::uint32_t number = file_.allocate();
        startDataPage(file_.page(number), owner_);
        pages_.push_back(number);
        fill_.emplace_back();
    }
    const std::uint32_t page = pages_.back();
    Bytes& bytes = file_.page(page);
    const std::uint32_t slot = addRow(bytes, row);
    // fill_ runs parallel to pages_, so its last entry describes the page just written.
    fill_.back() = {dataPageRows(bytes), dataPageRoom(bytes)};
    return rowPointer(page, slot);
}

std::vector<std::uint32_t> RowPlacer::pagesWithRoomFor(std::size_t rowSize) const
{
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (rowFits(rowSize, fill_[i].rows, fill_[i].room))
            out.push_back(pages_[i]);
    return out;
}

}  // namespace jet

namespace jet {

std::size_t rowStart(const Bytes& page, std::uint32_t slot)
{
    return getU16(page, kDataPageHeader + kRowSlotSize * slot) & kRowOffsetMask;
}

void patchRowU32(PageFile& file, std::uint32_t pointer, std::size_t offsetInRow, std::uint32_t value)
{
    // The page is read back if it was written out. The caller must keep offsetInRow + 4 within the
    // row, as the row's length is not checked here.
    Bytes& page = file.page(rowPointerPage(pointer));
    putU32(page, rowStart(page, rowPointerSlot(pointer)) + offsetInRow, value);
}

}  // namespace jet
