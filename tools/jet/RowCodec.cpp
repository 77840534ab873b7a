/*
 * Turns one row of values into its stored bytes, checking each value against its column on the
 * way. encodeRow() lays down the column count, the fixed area, the variable data, the offsets of
 * that data and last the null mask. Fixed values are written into space reserved up front, while
 * variable ones are appended in column order. Long values too big to stay inline leave a 12-byte
 * header in the row and are returned in longValues for the caller to store.
 */
#include "RowCodec.h"

#include <cstring>
#include <limits>
#include <string>

#include "LongValue.h"
#include "TextCodec.h"

namespace jet {
namespace {

[[noreturn]] void fail(std::size_t rowIndex, const ColumnLayout& col, const std::string& what)
{
    throw WriteError("row " + std::to_string(rowIndex) + ", column " + col.def.name.toStdString() + ": " + what);
}

template <class T>
const T& expect(const Value& v, std::size_t rowIndex, const ColumnLayout& col)
{
    if (const T* p = std::get_if<T>(&v))
        return *p;
    fail(rowIndex, col, "value of the wrong type");
}

void putFixed(Bytes& row, std::size_t at, const ColumnLayout& col, const Value& v, std::size_t rowIndex)
{
    // Checks the range first, then keeps the low 32 bits in two's complement, so -1 becomes
    // 0xFFFFFFFF.
    const auto integer = [&](std::int64_t lo, std::int64_t hi) {
        const std::int64_t n = expect<std::int64_t>(v, rowIndex, col);
        if (n < lo || n > hi)
            fail(rowIndex, col, "number out of range");
        return static_cast<std::uint32_t>(static_cast<std::uint64_t>(n) & 0xFFFFFFFFu);
    };
    switch (col.def.type) {
    case ColumnType::Byte:
        putU8(row, at, static_cast<std::uint8_t>(integer(0, 255)));
        break;
    case ColumnType::Integer:
        putU16(row, at, integer(std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
        break;
    case ColumnType::Long:
        putU32(row, at, integer(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
        break;
    case ColumnType::DateTime: {
        const double d = expect<double>(v, rowIndex, col);
        std::uint64_t bits = 0;
        // The double's bit pattern is stored as it is, low half first.
        std::memcpy(&bits, &d, sizeof bits);
        putU32(row, at, static_cast<std::uint32_t>(bits));
        putU32(row, at + 4, static_cast<std::uint32_t>(bits >> 32));
        break;
    }
    default:
        break;
    }
}

// The stored bytes of a variable-length value.
Bytes variableBytes(const ColumnLayout& col, const Value& v, std::size_t rowIndex)
{
    switch (col.def.type) {
    case ColumnType::Text: {
        const QString& s = expect<QString>(v, rowIndex, col);
        // The limit counts UTF-16 units before encoding, so compression does not let a longer text
        // in.
        if (s.size() > col.def.maxChars)
            fail(rowIndex, col, "text longer than " + std::to_string(col.def.maxChars) + " characters");
        return encodeText(s, col.def.compressed);
    }
    case ColumnType::Memo:
        return encodeText(expect<QString>(v, rowIndex, col), col.def.compressed);
    case ColumnType::Binary: {
        const Bytes& b = expect<Bytes>(v, rowIndex, col);
        if (b.size() > static_cast<std::size_t>(col.def.maxChars))
            fail(rowIndex, col, "binary value too long");
        return b;
    }
    case ColumnType::Ole:
        return expect<Bytes>(v, rowIndex, col);
    default:
        return {};
    }
}

}  // namespace

EncodedRow encodeRow(const TableLayout& table, const Row& row, std::size_t rowIndex)
{
    if (row.size() != table.columns.size())
        throw WriteError("row " + std::to_string(rowIndex) + ": wrong number of values");
    EncodedRow out;
    Bytes& b = out.bytes;
    const std::size_t columnCount = table.columns.size();
    // One bit per column, rounded up to whole bytes, where a set bit means a value is present.
    // Column 10 is bit 2 of byte 1.
    Bytes nullMask((columnCount + 7) / 8, 0);
    const auto markPresent = [&](const ColumnLayout& c) {
        nullMask[c.number / 8] = static_cast<std::uint8_t>(nullMask[c.number / 8] | 1u << (c.number % 8));
    };

    appendU16(b, static_cast<std::uint32_t>(columnCount));
    // Reserving the whole area now keeps each fixed offset valid whichever columns are NULL; those
    // stay zero.
    appendZeros(b, table.fixedSize);
    std::vector<std::uint32_t> varStarts;
    std::size_t longValueOrdinal = 0;
    for (std::size_t i = 0; i < columnCount; ++i) {
        const ColumnLayout& col = table.columns[i];
        const Value& v = row[i];
        const bool isNull = std::holds_alternative<Null>(v);
        // A Boolean has no bytes in the row: its mask bit is the value, so NULL and false are
        // stored alike.
        if (col.def.type == ColumnType::Boolean) {
            if (!isNull && expect<bool>(v, rowIndex, col))
                markPresent(col);
            continue;
        }
        if (!isNull)
            markPresent(col);
        if (col.fixed) {
            // The 2 skips the column count at the start of the row.
            if (!isNull)
                putFixed(b, 2 + col.fixedOffset, col, v, rowIndex);
            continue;
        }
        // Every variable column keeps its slot; a NULL one is an empty span.
        varStarts.push_back(static_cast<std::uint32_t>(b.size()));
        // Counted before the NULL test, so the ordinal still matches the column's place in
        // longValueColumns when earlier long values are NULL.
        const std::size_t ordinal = col.isLongValue() ? longValueOrdinal++ : 0;
        if (isNull)
            continue;
        Bytes data = variableBytes(col, v, rowIndex);
        if (col.isLongValue() && data.size() > kMaxLongValueSize)
            fail(rowIndex, col,
                 "value of " + std::to_string(data.size()) + " bytes, more than the "
                     + std::to_string(kMaxLongValueSize) + " a long value holds");
        // Text and Binary go in without a header. A Memo of 64 encoded bytes takes 76 bytes here,
        // header included, but one of 65 takes just the 12 of its header.
        if (!col.isLongValue()) {
            appendBytes(b, data);
        } else if (storedInline(data.size())) {
            appendBytes(b, longValueHeader(data.size(), LongValueKind::Inline, 0));
            appendBytes(b, data);
        } else {
            // The size is taken before data is moved away, as the header below still needs it.
            const std::size_t size = data.size();
            // b.size() is where the header is about to start, which is the offset the caller
            // patches. Kind and first row are placeholders until the data is stored.
            out.longValues.push_back({ordinal, b.size(), std::move(data)});
            appendBytes(b, longValueHeader(size, LongValueKind::Single, 0));
        }
    }
    if (table.varCount > 0) {
        // Offsets count from the start of the row and are written last column first. With a 4-byte
        // fixed area and values of 3 and 5 bytes, the words are 14, 9, 6 and the count 2.
        appendU16(b, static_cast<std::uint32_t>(b.size()));  // end of the variable data
        for (auto it = varStarts.rbegin(); it != varStarts.rend(); ++it)
            appendU16(b, *it);
        appendU16(b, table.varCount);
    }
    appendBytes(b, nullMask);
    // The row must fit an empty data page together with its slot, or no page could take it.
    if (b.size() + kRowSlotSize > kPageSize - kDataPageHeader)
        throw WriteError("row " + std::to_string(rowIndex) + ": too long for a page");
    return out;
}

}  // namespace jet
