#pragma once
// Memo and OLE values: inline in the row when small, else one long-value (LVAL)
// row, else a chain of LVAL rows.

#include <cstdint>

#include "Bytes.h"
#include "PageFile.h"

namespace jet {

inline constexpr std::size_t kLongValueHeader = 12;
inline constexpr std::size_t kMaxInlineLongValue = 64;
inline constexpr std::size_t kMaxLongValueRow = 4076;  // a full page's row, as Access writes it
// The header keeps a long value's length in 24 bits.
inline constexpr std::size_t kMaxLongValueSize = 0xFFFFFF;

enum class LongValueKind : std::uint8_t { Chain = 0x00, Single = 0x40, Inline = 0x80 };

inline bool storedInline(std::size_t size)
{
    return size <= kMaxInlineLongValue;
}

// Header for a value stored inline (the data follows it) or out of row at firstRow.
Bytes longValueHeader(std::size_t size, LongValueKind kind, std::uint32_t firstRow);

// Stores data on LVAL pages; returns its kind and the pointer of its first row.
struct StoredLongValue {
    LongValueKind kind;
    std::uint32_t firstRow;
};
StoredLongValue storeLongValue(PageFile& file, RowPlacer& lvalPages, const Bytes& data);

}  // namespace jet
