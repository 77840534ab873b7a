#include "jet/JetLongValue.h"

#include "jet/JetBytes.h"
#include "jet/JetFormat.h"

#include <set>

namespace {

using jetformat::kDataPageHeader;
using jetformat::kPageSize;
using jetformat::kRowOffsetMask;
using jetformat::kRowSlotSize;
constexpr std::size_t kHeaderSize = 12;
// The header's kind byte: the value in the field, in one row, or in a chain of rows.
constexpr unsigned kInline = 0x80;
constexpr unsigned kOneRow = 0x40;
constexpr unsigned kChain = 0x00;

QByteArray bytes(const unsigned char* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

std::optional<QByteArray> readChain(const JetPages& file, std::uint32_t pointer, std::size_t length)
{
    QByteArray value;
    value.reserve(static_cast<qsizetype>(length));
    // A chain never comes back to a row, and its rows hold exactly the bytes
    // its header counts, the last one pointing nowhere: a loop, a missing
    // row, a shortfall, or bytes or rows past the count (a length cut short
    // in the header) is a damaged file.
    std::set<std::uint32_t> visited;
    while (pointer != 0) {
        const std::optional<RowSpan> row = FindDataRow(file, pointer);
        if (!row || row->size < 4 || !visited.insert(pointer).second)
            return std::nullopt;
        const std::size_t chunk = row->size - 4;
        if (chunk > length - static_cast<std::size_t>(value.size()))
            return std::nullopt;
        value.append(reinterpret_cast<const char*>(row->data + 4), static_cast<qsizetype>(chunk));
        pointer = le32(row->data);
    }
    if (static_cast<std::size_t>(value.size()) != length)
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<RowSpan> FindDataRow(const JetPages& file, std::uint32_t pointer)
{
    const std::size_t page = jetformat::rowPointerPage(pointer);
    const unsigned slot = jetformat::rowPointerSlot(pointer);
    if (page == 0)
        return std::nullopt;
    const unsigned char* p = file.page(page);
    if (!p || !jetformat::IsPageOfType(p, jetformat::PageType::Data))
        return std::nullopt;
    const unsigned slotCount = le16(p + jetformat::kDataPageRowCount);
    const std::size_t slotsEnd = kDataPageHeader + kRowSlotSize * slotCount;
    if (slot >= slotCount || slotsEnd > kPageSize)
        return std::nullopt;
    const std::size_t start = le16(p + kDataPageHeader + kRowSlotSize * slot) & kRowOffsetMask;
    const std::size_t end =
        slot == 0 ? kPageSize : le16(p + kDataPageHeader + kRowSlotSize * (slot - 1)) & kRowOffsetMask;
    if (start < slotsEnd || start > end || end > kPageSize)
        return std::nullopt;
    return RowSpan{p + start, end - start};
}

std::optional<QByteArray> ReadLongValue(const JetPages& file, const unsigned char* field, std::size_t size)
{
    if (size < kHeaderSize)
        return std::nullopt;
    const std::size_t length = std::size_t{field[0]} | std::size_t{field[1]} << 8 | std::size_t{field[2]} << 16;
    const unsigned kind = field[3];
    const std::uint32_t pointer = le32(field + 4);
    // The value follows its header, which counts its bytes.
    if (kind == kInline)
        return length == size - kHeaderSize ? std::optional(bytes(field + kHeaderSize, length)) : std::nullopt;
    if (kind == kOneRow) {
        const std::optional<RowSpan> row = FindDataRow(file, pointer);
        if (!row || row->size < length)
            return std::nullopt;
        return bytes(row->data, length);
    }
    if (kind == kChain)
        return readChain(file, pointer, length);
    return std::nullopt;
}
