/*
 * Checks a table description and works out where each column is stored in a row. layoutTable()
 * goes through the columns once, in order, with running totals for the fixed area and the variable
 * slots. Each column takes its position from the totals so far and then raises one of them, so
 * column order decides the layout. The result drives both the row encoder and the table
 * definition.
 */
#include "TableLayout.h"

namespace jet {
namespace {

// Bytes a fixed-length type takes in the row; 0 for variable-length types.
std::uint16_t fixedSize(ColumnType type)
{
    switch (type) {
    case ColumnType::Boolean:
        return 0;
    case ColumnType::Byte:
        return 1;
    case ColumnType::Integer:
        return 2;
    case ColumnType::Long:
        return 4;
    case ColumnType::DateTime:
        return 8;
    default:
        return 0;
    }
}

bool isFixed(ColumnType type)
{
    // Boolean is named separately because its size is 0, the same answer fixedSize() gives for
    // variable types.
    return type == ColumnType::Boolean || fixedSize(type) > 0;
}

std::uint16_t descriptorLength(const ColumnSpec& c)
{
    switch (c.type) {
    case ColumnType::Boolean:
        return 1;
    case ColumnType::Text:
        // Two bytes per UTF-16 unit, so 50 characters give 100.
        return static_cast<std::uint16_t>(c.maxChars * 2);
    case ColumnType::Binary:
        return static_cast<std::uint16_t>(c.maxChars);
    case ColumnType::Memo:
    case ColumnType::Ole:
        return 0;
    default:
        return fixedSize(c.type);
    }
}

// The types a row can be written in; the format knows more (Money, Float,
// Double, GUID, Numeric) that the writer has no encoding for.
bool writable(ColumnType type)
{
    switch (type) {
    case ColumnType::Boolean:
    case ColumnType::Byte:
    case ColumnType::Integer:
    case ColumnType::Long:
    case ColumnType::DateTime:
    case ColumnType::Binary:
    case ColumnType::Text:
    case ColumnType::Memo:
    case ColumnType::Ole:
        return true;
    default:
        return false;
    }
}

void checkColumn(const ColumnSpec& c)
{
    if (!writable(c.type))
        throw WriteError("column " + c.name.toStdString() + ": the writer cannot write its type");
    const bool sized = c.type == ColumnType::Text || c.type == ColumnType::Binary;
    // Text may have 1 to 255 characters and Binary 1 to 510 bytes. maxChars is ignored for other
    // types.
    if (sized && (c.maxChars < 1 || c.maxChars > 255 * (c.type == ColumnType::Binary ? 2 : 1)))
        throw WriteError("column " + c.name.toStdString() + ": size out of range");
    if (c.autoNumber && c.type != ColumnType::Long)
        throw WriteError("column " + c.name.toStdString() + ": AutoNumber needs a Long column");
}

}  // namespace

std::size_t smallestRow(const TableLayout& t)
{
    // Column count, fixed area, variable-offset table (end, one per column, count), null mask.
    const std::size_t offsets = t.varCount > 0 ? 2 * (std::size_t{t.varCount} + 2) : 0;
    // A table with one Long and one Text column needs 2 + 4 + 6 + 1 = 13 bytes.
    return 2 + t.fixedSize + offsets + (t.columns.size() + 7) / 8;
}

TableLayout layoutTable(const TableSpec& def, bool system, std::uint16_t sortOrder)
{
    if (def.columns.empty() || def.columns.size() > 255)
        throw WriteError("table needs 1 to 255 columns");
    TableLayout t{def, system, {}, 0, 0, sortOrder, {}};
    for (const ColumnSpec& c : def.columns) {
        // Must come before descriptorLength(), whose casts to 16 bits rely on maxChars being in
        // range.
        checkColumn(c);
        ColumnLayout col;
        col.def = c;
        col.number = static_cast<std::uint16_t>(t.columns.size());
        col.fixed = isFixed(c.type);
        col.length = descriptorLength(c);
        // 0x01 fixed, 0x02 may be null, 0x04 AutoNumber; system columns carry 0x10.
        col.flags =
            static_cast<std::uint8_t>((col.fixed ? 0x01 : 0) | 0x02 | (c.autoNumber ? 0x04 : 0) | (system ? 0x10 : 0));
        const bool textual = c.type == ColumnType::Text || c.type == ColumnType::Memo;
        col.extraFlags = textual && c.compressed && !system ? 0x01 : 0x00;
        // For a fixed column this is just the number of variable columns before it, as varCount is
        // not raised.
        col.varIndex = t.varCount;
        if (col.fixed) {
            col.fixedOffset = t.fixedSize;
            // Fixed columns are packed without padding: a Long followed by a DateTime get offsets
            // 0 and 4, and the area grows to 12.
            t.fixedSize = static_cast<std::uint16_t>(t.fixedSize + fixedSize(c.type));
        } else {
            ++t.varCount;
        }
        // Runs before the push, while the size of t.columns is still this column's own index.
        if (col.isLongValue())
            t.longValueColumns.push_back(t.columns.size());
        t.columns.push_back(col);
    }
    if (def.primaryKey) {
        // The index is checked first, so the type lookup stays inside the vector. This waits until
        // the loop is done because the key may name a column anywhere in the table.
        if (*def.primaryKey >= t.columns.size() || t.columns[*def.primaryKey].def.type != ColumnType::Long)
            throw WriteError("the primary key must be a Long column");
    }
    return t;
}

}  // namespace jet
