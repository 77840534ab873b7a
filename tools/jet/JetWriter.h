#pragma once
// Writes a complete Jet 4.0 database holding one user table beside the engine's
// system tables. Output depends only on the input: the same table and rows give
// the same bytes.

#include "Bytes.h"
#include "Schema.h"

namespace jet {

// Throws WriteError when a row does not fit the table description.
Bytes buildDatabase(const TableSpec& table, const std::vector<Row>& rows, const DatabaseOptions& options = {});

}  // namespace jet
