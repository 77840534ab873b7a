#pragma once
// What the query needs of its connection's inside.

#include <cstddef>
#include <string>
#include <vector>

class SqliteDatabase;
class TADOConnection;
class ValueArena;

// The connected connection's database.
SqliteDatabase& ConnectionDatabase(TADOConnection& connection);
// Where the connected connection keeps its database's texts and blobs, unchanged
// until it disconnects; it closes its queries first.
const ValueArena& ConnectionArena(TADOConnection& connection);
// What the connected connection's statements have met that cannot be read,
// by the number a damaged cell carries.
const std::vector<std::string>& ConnectionDamage(TADOConnection& connection);
// How many table rows the connected connection's statements have stepped over.
std::size_t ConnectionRowsStepped(TADOConnection& connection);
