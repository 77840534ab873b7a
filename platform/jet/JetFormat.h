#pragma once
// Facts of the Jet 4.0 file format that both the reader and the database writer
// rely on. Header-only, so that the writer can share it without linking the
// reader, and the program never links the writer.

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace jetformat {

inline constexpr std::size_t kPageSize = 4096;

// A page's first byte says what it holds.
enum class PageType : std::uint8_t {
    DatabaseDefinition = 0x00,
    Data = 0x01,
    TableDefinition = 0x02,
    IndexNode = 0x03,
    IndexLeaf = 0x04,
    UsageBitmap = 0x05,
};

inline constexpr bool IsPageOfType(const unsigned char* page, PageType type)
{
    return page[0] == static_cast<std::uint8_t>(type);
}

// Data pages: a 14-byte header whose last two bytes count the rows, then 2-byte
// row offsets growing up while the rows grow down.
inline constexpr std::size_t kDataPageHeader = 14;
inline constexpr std::size_t kDataPageRowCount = 12;
inline constexpr std::size_t kRowSlotSize = 2;
inline constexpr std::size_t kMaxRowsPerPage = 255;  // a row pointer keeps the slot in one byte
// A row offset places its row in the low 13 bits; the top three are flags.
inline constexpr unsigned kRowOffsetMask = 0x1FFF;
inline constexpr unsigned kRowOffsetFlags = 0xE000;
inline constexpr unsigned kRowDeleted = 0x4000;  // a deleted row, which readers pass over

// A table definition's first page counts the column numbers it has given,
// deleted columns' included, here.
inline constexpr std::size_t kTableDefinitionColumnNumbers = 41;

// A row pointer names a row as page * 256 + slot.
inline constexpr std::uint32_t rowPointer(std::uint32_t page, std::uint32_t slot)
{
    return page << 8 | slot;
}
inline constexpr std::uint32_t rowPointerPage(std::uint32_t pointer)
{
    return pointer >> 8;
}
inline constexpr std::uint32_t rowPointerSlot(std::uint32_t pointer)
{
    return pointer & 0xFF;
}

// Column type codes as stored in the table definition.
enum class ColumnType : std::uint8_t {
    Boolean = 0x01,
    Byte = 0x02,
    Integer = 0x03,
    Long = 0x04,
    Money = 0x05,
    Float = 0x06,
    Double = 0x07,
    DateTime = 0x08,
    Binary = 0x09,
    Text = 0x0A,
    Ole = 0x0B,
    Memo = 0x0C,
    Guid = 0x0F,
    Numeric = 0x10,
};

inline constexpr bool IsColumnType(unsigned code)
{
    return (code >= static_cast<unsigned>(ColumnType::Boolean) && code <= static_cast<unsigned>(ColumnType::Memo))
           || code == static_cast<unsigned>(ColumnType::Guid) || code == static_cast<unsigned>(ColumnType::Numeric);
}

// Page 0 hides these bytes under an RC4 keystream with a fixed key.
inline constexpr std::size_t kMaskedHeaderStart = 0x18;
inline constexpr std::size_t kMaskedHeaderLength = 128;

// XORs the keystream over the masked area of page 0 (at least kMaskedHeaderStart
// + kMaskedHeaderLength bytes): the same call masks and unmasks.
inline void ToggleHeaderMask(unsigned char* page0)
{
    constexpr std::array<unsigned char, 4> key{0xC7, 0xDA, 0x39, 0x6B};
    std::array<unsigned char, 256> s{};
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<unsigned char>(i);
    for (std::size_t i = 0, j = 0; i < s.size(); ++i) {
        j = (j + s[i] + key[i % key.size()]) & 0xFF;
        std::swap(s[i], s[j]);
    }
    for (std::size_t n = 0, i = 0, j = 0; n < kMaskedHeaderLength; ++n) {
        i = (i + 1) & 0xFF;
        j = (j + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
        page0[kMaskedHeaderStart + n] ^= s[(s[i] + s[j]) & 0xFF];
    }
}

}  // namespace jetformat
