#pragma once
// What a caller hands the writer: a table description and its rows.

#include <QString>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "Bytes.h"
#include "jet/JetFormat.h"

namespace jet {

using jetformat::ColumnType;

struct ColumnSpec {
    QString name;
    // Any but Money, Float, Double, Guid and Numeric, which the writer refuses.
    ColumnType type = ColumnType::Long;
    int maxChars = 0;         // Text: characters (UTF-16 units); Binary: bytes
    bool autoNumber = false;  // Long only
    bool compressed = true;   // Text and Memo: Unicode compression allowed
};

struct TableSpec {
    QString name;
    std::vector<ColumnSpec> columns;
    std::optional<std::size_t> primaryKey;  // a Long column; rows must ascend by it
    QString primaryKeyName = QStringLiteral("PrimaryKey");
};

struct Null {};
// Integer types take std::int64_t (range-checked per column), DateTime a day count
// since 1899-12-30, Text and Memo a QString, Binary and Ole raw bytes.
using Value = std::variant<Null, std::int64_t, double, bool, QString, Bytes>;
using Row = std::vector<Value>;

struct DatabaseOptions {
    std::uint16_t sortOrder = 0x0804;  // Chinese (PRC)
    double creationDate = 41293.0;     // 2013-01-19; fixed so that output is reproducible
};

// Raised for input the format cannot hold: the message names the row (0-based) and column.
class WriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace jet
