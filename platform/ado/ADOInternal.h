#pragma once
// What the query needs of its connection's inside.

#include <cstddef>

class SqliteDatabase;
class TADOConnection;
class ValueArena;

// The connected connection's database.
SqliteDatabase& ConnectionDatabase(TADOConnection& connection);
// Where the connected connection keeps its database's texts and blobs, unchanged
// until it disconnects; it closes its queries first.
const ValueArena& ConnectionArena(TADOConnection& connection);
// How many table rows the connected connection's statements have stepped over.
std::size_t ConnectionRowsStepped(TADOConnection& connection);
