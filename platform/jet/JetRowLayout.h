#pragma once
// A row's own layout, checked against its table's definition before its
// values are taken from it: libmdb reads a row's column count, variable-column
// offsets and null mask as they stand, and damage there would read as other
// values (a title starting inside the number before it, every value NULL).

#include <cstddef>
#include <string>
#include <vector>

// A fixed-length column's place in a row: present in rows that count more
// columns than its number, its bytes ending at `end` from the row's start.
struct JetFixedColumn {
    unsigned number = 0;
    std::size_t end = 0;
};

// What the table's definition allows a row of it.
struct JetRowShape {
    unsigned columns = 0;   // the most columns a row may count, deleted ones included
    bool variable = false;  // rows carry a table of variable-column offsets
    std::vector<JetFixedColumn> fixed;
};

// Why the row (length bytes) cannot be a row of that shape; empty when it can.
std::string JetRowLayoutProblem(const unsigned char* row, std::size_t length, const JetRowShape& shape);
