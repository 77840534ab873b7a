#pragma once
// The user tables of a Jet file as read at connect, kept for the connection:
// every value decoded once, texts as UTF-8 and blobs in an arena that does not
// move, so that statements and their results can point at them, not copy them.
// Nothing changes it after loading, which is what makes a static cursor static.

#include "jet/JetReader.h"
#include "sqlite/ValueArena.h"

#include <cstdint>
#include <vector>

struct SnapshotCell {
    enum class Kind : std::uint8_t { Null, Integer, Real, Text, Blob };
    Kind kind = Kind::Null;
    std::uint32_t size = 0;  // bytes of a text or blob
    union {
        qint64 integer = 0;
        double real;
        const char* bytes;  // in the snapshot's arena
    };
};

struct SnapshotTable {
    JetTable definition;
    std::vector<SnapshotCell> cells;  // row-major
    std::size_t rows = 0;

    const SnapshotCell& cell(std::size_t row, std::size_t column) const
    {
        return cells[row * definition.columns.size() + column];
    }
};

struct JetSnapshot {
    ValueArena arena;
    std::vector<SnapshotTable> tables;
};

// Fills a snapshot from the reader, table by table, row by row.
class SnapshotLoader : public JetTableSink {
public:
    explicit SnapshotLoader(JetSnapshot& snapshot) : snapshot_(snapshot) {}

    void BeginTable(const JetTable& table) override;
    void Row(const std::vector<JetValue>& values) override;

private:
    SnapshotCell cellOf(const JetValue& value);
    JetSnapshot& snapshot_;
};
