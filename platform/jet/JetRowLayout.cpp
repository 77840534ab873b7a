#include "jet/JetRowLayout.h"

#include "jet/JetBytes.h"

#include <algorithm>

namespace {

constexpr std::size_t kCountSize = 2;  // the column count, and the variable-column count, are 2 bytes

// Where the fixed columns the row counts end: the variable data starts there.
std::size_t fixedEnd(const JetRowShape& shape, unsigned columns)
{
    std::size_t end = kCountSize;
    for (const JetFixedColumn& column : shape.fixed)
        if (column.number < columns)
            end = std::max(end, column.end);
    return end;
}

// Rows end with the null mask; before it the variable-column count, and
// before that the offsets, stored last to first, the end of the variable
// data below them. Every offset stands in order between the fixed columns'
// end and the offsets' own table.
std::string variableOffsetsProblem(const unsigned char* row, std::size_t length, std::size_t mask, unsigned columns,
                                   std::size_t dataStart)
{
    if (length < dataStart + mask + 2 * kCountSize)
        return "row too short for its variable-column offsets";
    const unsigned variables = le16(row + length - mask - kCountSize);
    if (variables > columns)
        return "row counts " + std::to_string(variables) + " variable columns of " + std::to_string(columns);
    const std::size_t tableSize = kCountSize * (std::size_t{variables} + 1);
    if (length < dataStart + mask + kCountSize + tableSize)
        return "row too short for its variable-column offsets";
    const std::size_t tableStart = length - mask - kCountSize - tableSize;
    std::size_t previous = dataStart;
    // Entry k lies k entries below the count; entry `variables` ends the data.
    for (unsigned k = 0; k <= variables; ++k) {
        const std::size_t offset = le16(row + length - mask - kCountSize - kCountSize * (std::size_t{k} + 1));
        if (offset < previous || offset > tableStart)
            return "variable column " + std::to_string(k) + "'s offset " + std::to_string(offset)
                   + " out of order or outside the row";
        previous = offset;
    }
    return {};
}

}  // namespace

std::string JetRowLayoutProblem(const unsigned char* row, std::size_t length, const JetRowShape& shape)
{
    if (length < kCountSize + 1)
        return "row too short";
    const unsigned columns = le16(row);
    if (columns == 0 || columns > shape.columns)
        return "row counts " + std::to_string(columns) + " columns, its table at most " + std::to_string(shape.columns);
    const std::size_t mask = (std::size_t{columns} + 7) / 8;
    const std::size_t dataStart = fixedEnd(shape, columns);
    if (!shape.variable)
        return length < dataStart + mask ? "row too short for its fixed columns" : std::string();
    return variableOffsetsProblem(row, length, mask, columns, dataStart);
}
