#pragma once
// Encodes one row of a table into the Jet 4 row layout. Long values that do not
// stay inline are handed back to be stored on long-value pages; their 12-byte
// headers inside the row are patched once they have a place.

#include <vector>

#include "Bytes.h"
#include "TableLayout.h"

namespace jet {

struct PendingLongValue {
    std::size_t longValueColumn = 0;  // position among the table's long-value columns
    std::size_t headerOffset = 0;     // of the 12-byte header inside the row
    Bytes data;
};

struct EncodedRow {
    Bytes bytes;
    std::vector<PendingLongValue> longValues;
};

// Throws WriteError naming the row and column when a value does not fit its column.
EncodedRow encodeRow(const TableLayout& table, const Row& row, std::size_t rowIndex);

}  // namespace jet
