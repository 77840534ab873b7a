#pragma once
// Constants of the Jet 4.0 on-disk format that several writers share.

#include <cstddef>
#include <cstdint>

#include "jet/JetFormat.h"

namespace jet {

using jetformat::kPageSize;

enum class PageType : std::uint8_t {
    DatabaseDefinition = 0x00,
    Data = 0x01,
    TableDefinition = 0x02,
    IndexNode = 0x03,
    IndexLeaf = 0x04,
    UsageBitmap = 0x05,
};

// Data pages: 14-byte header, then 2-byte row offsets growing up while rows grow down.
inline constexpr std::size_t kDataPageHeader = 14;
inline constexpr std::size_t kRowSlotSize = 2;
inline constexpr std::size_t kMaxRowsPerPage = 255;  // a row pointer keeps the slot in one byte

// A row pointer names a row as page * 256 + slot.
inline constexpr std::uint32_t rowPointer(std::uint32_t page, std::uint32_t slot)
{
    return page << 8 | slot;
}

// The value Access writes into each table, column and index block (purpose unknown).
inline constexpr std::uint32_t kDefinitionStamp = 0x0659;

}  // namespace jet
