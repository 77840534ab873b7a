#pragma once
// Where each column of a table lives: its number, fixed offset or variable slot,
// and the descriptor fields derived from its type.

#include <cstdint>
#include <vector>

#include "Schema.h"

namespace jet {

struct ColumnLayout {
    ColumnSpec def;
    std::uint16_t number = 0;       // null-mask bit and sort key
    bool fixed = false;             // stored in the row's fixed area (Boolean: in the null mask only)
    std::uint16_t varIndex = 0;     // slot in the variable-offset table, or the count of earlier ones
    std::uint16_t fixedOffset = 0;  // inside the fixed area
    std::uint16_t length = 0;       // descriptor length: fixed size, text bytes, 0 for long values
    std::uint8_t flags = 0;
    std::uint8_t extraFlags = 0;
    bool isLongValue() const { return def.type == ColumnType::Memo || def.type == ColumnType::Ole; }
};

struct TableLayout {
    TableSpec def;
    bool system = false;
    std::vector<ColumnLayout> columns;
    std::uint16_t fixedSize = 0;
    std::uint16_t varCount = 0;
    std::uint16_t sortOrder = 0;
    std::vector<std::size_t> longValueColumns;  // indexes into columns
};

// Bytes of the shortest row the table can have: every value NULL or empty.
std::size_t smallestRow(const TableLayout& table);

// Throws WriteError for a description the format cannot hold.
TableLayout layoutTable(const TableSpec& def, bool system, std::uint16_t sortOrder);

}  // namespace jet
