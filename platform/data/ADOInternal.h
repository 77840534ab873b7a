#pragma once
// What the query needs of its connection's inside.

class SqliteDatabase;
class TADOConnection;

// The connected connection's database.
SqliteDatabase& ConnectionDatabase(TADOConnection& connection);
