#pragma once
// Constants of the Jet 4.0 on-disk format that several writers share.

#include <cstddef>
#include <cstdint>

#include "jet/JetFormat.h"

namespace jet {

using jetformat::kDataPageHeader;
using jetformat::kDataPageRowCount;
using jetformat::kMaxRowsPerPage;
using jetformat::kPageSize;
using jetformat::kRowOffsetMask;
using jetformat::kRowSlotSize;
using jetformat::PageType;
using jetformat::rowPointer;
using jetformat::rowPointerPage;
using jetformat::rowPointerSlot;

// The value Access writes into each table, column and index block (purpose unknown).
inline constexpr std::uint32_t kDefinitionStamp = 0x0659;

}  // namespace jet
