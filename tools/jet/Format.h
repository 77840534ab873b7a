#pragma once
// The Jet 4.0 format's names the writer's parts use: those the reader shares
// (jet/JetFormat.h), and the writer's own.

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
