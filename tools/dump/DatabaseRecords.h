#pragma once
// The records of a Kelvaro database read through the program's own provider
// (the same structure checks, libmdb, SQLite), in stored order.

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "JsonLine.h"
#include "ado/ADODB.h"

struct DumpCounts {
    int rows = 0;
    int stored = 0;  // kept as stored digits
};

// Hands each record to sink, its text deciphered under the key where that is
// exact; with a keyword, only the records the window's search lists for it
// (their shown texts deciphered under the same key),
// found by the window's own statement (the keyword one IsSearchKeyword
// accepts). Throws EDatabaseError when the file cannot be read, a record of
// it among them.
DumpCounts ReadDatabaseRecords(const QString& path, const std::string& keyText,
                               const std::function<void(const DumpedRecord&)>& sink,
                               const std::optional<QString>& keyword = std::nullopt);

// What reading every row and long value of the database finds: the rows that
// cannot be read, and the records without their number, which the dump
// refuses. Throws EDatabaseError when the file does not open.
TADOConnection::RowCheck CheckDatabaseRows(const QString& path);
