#pragma once
// The Jet 4.0 provider: reads a locked database file whole, checks it, decodes
// its user tables into a snapshot, and shows them to SQLite, where the
// statements run.

#include "jet/JetRowCheck.h"

#include <QString>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

class SqliteDatabase;

// A file that could not be loaded: the message names the file; the reason says,
// for a file the checks refused, what they found.
class JetProviderError : public std::runtime_error {
public:
    explicit JetProviderError(const QString& message, QString reason = {})
        : std::runtime_error(message.toStdString()), reason_(std::move(reason))
    {
    }
    const QString& Reason() const { return reason_; }

private:
    QString reason_;
};

struct JetSnapshot;

// Reads the file open on fd (the caller holds its shared lock) into a snapshot,
// and creates one SQLite table over each of its user tables: same names, same
// column order, rows in file order. The snapshot must outlive db's statements,
// and fd the snapshot: long values are read from it when first asked for.
// Throws JetProviderError.
std::unique_ptr<JetSnapshot> LoadJetDatabase(int fd, const QString& path, SqliteDatabase& db);

// Every row and long value of the snapshot's file read through readers of the
// check's own, so that it may run on another thread beside the snapshot's
// (which it only looks at): what cannot be read, in file order. Throws
// JetReadError when the file no longer opens.
std::vector<JetRowDamage> CheckJetFileRows(const JetSnapshot& snapshot, const std::atomic<bool>& stop);
