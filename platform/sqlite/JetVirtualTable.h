#pragma once
// The snapshot's tables as read-only SQLite virtual tables: same names, same
// columns with the same declared types and collation, rows in file order with
// rowids from 1. Texts and blobs reach SQLite as pointers into the snapshot.

class SqliteDatabase;
struct JetSnapshot;

// Creates one virtual table per snapshot table. The snapshot must outlive
// every statement on db; closing db first is enough.
void CreateSnapshotTables(SqliteDatabase& db, JetSnapshot& snapshot);
