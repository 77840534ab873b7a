#pragma once
// The engine's own tables: MSysObjects (the catalog every reader starts from,
// its definition at page 2) and the empty permission, query and relationship
// tables a new database has.

#include <cstdint>
#include <vector>

#include "Schema.h"

namespace jet {

// MSysObjects first.
std::vector<TableSpec> systemTables();

struct CatalogEntry {
    QString name;
    std::uint32_t definitionPage = 0;
    bool system = false;
};

// MSysObjects rows: the containers, the database object and one row per table.
std::vector<Row> catalogRows(const std::vector<CatalogEntry>& tables, double date);

}  // namespace jet
