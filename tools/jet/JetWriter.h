#pragma once
// Writes a complete Jet 4.0 database holding one user table beside the engine's
// system tables. Output depends only on the input: the same table and rows give
// the same bytes.

#include <functional>
#include <optional>

#include "Bytes.h"
#include "Schema.h"

namespace jet {

// Hands out the rows one at a time, in key order; nothing after the last.
using RowSource = std::function<std::optional<Row>()>;

// The database in memory. Throws WriteError when a row does not fit the table
// description.
Bytes buildDatabase(const TableSpec& table, const std::vector<Row>& rows, const DatabaseOptions& options = {});

// The same bytes written to the file open on fd (from offset 0), holding only
// a few pages and the index entries in memory. Throws WriteError, and
// std::system_error when the file cannot be written.
void writeDatabase(const TableSpec& table, const RowSource& rows, int fd, const DatabaseOptions& options = {});

}  // namespace jet
