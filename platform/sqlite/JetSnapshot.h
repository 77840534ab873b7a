#pragma once
// The user tables of a Jet file as read at connect, kept for the connection:
// every value decoded once, texts as UTF-8 and blobs in an arena that does not
// move, so that statements and their results can point at them, not copy them.
// Long values, checked whole at connect, are read from the file when first
// asked for and kept from then on: the rows stay those read at connect, which
// is what makes a static cursor static.

#include "jet/JetPages.h"
#include "jet/JetReader.h"
#include "sqlite/ValueArena.h"

#include <cstdint>
#include <memory>
#include <vector>

struct SnapshotCell {
    // LongText and LongBlob are long values not read yet: bytes holds their
    // field in the row, to be read into Text or Blob.
    enum class Kind : std::uint8_t { Null, Integer, Real, Text, Blob, LongText, LongBlob };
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

    // As stored: a long value may not have been read yet.
    const SnapshotCell& cell(std::size_t row, std::size_t column) const
    {
        return cells[row * definition.columns.size() + column];
    }
    SnapshotCell& cell(std::size_t row, std::size_t column) { return cells[row * definition.columns.size() + column]; }
};

struct JetSnapshot {
    ValueArena arena;
    std::vector<SnapshotTable> tables;
    // The file long values are read from, open and locked for the snapshot's life.
    int file = -1;
    std::size_t fileSize = 0;
    // Rows the statements' scans have stepped over, all tables together.
    std::size_t rowsStepped = 0;

    // The cell with its long value read, if it has one. Throws JetReadError
    // when it cannot be read (the file changed since it was checked).
    const SnapshotCell& Read(SnapshotTable& table, std::size_t row, std::size_t column);

    // The same in two steps, for reading many on other threads: the long value
    // of a cell not read yet, read through pages of the file's own (Pages), and
    // the cell given the value so read.
    std::unique_ptr<JetPages> Pages() const;
    static JetValue LongValueOf(const JetPages& pages, const SnapshotCell& cell);
    const SnapshotCell& Keep(SnapshotCell& cell, const JetValue& value);

private:
    std::unique_ptr<JetPages> pages_;  // Read's
};

// Fills a snapshot from the reader, table by table, row by row, leaving long
// values in the file.
class SnapshotLoader : public JetTableSink {
public:
    explicit SnapshotLoader(JetSnapshot& snapshot) : snapshot_(snapshot) {}

    void BeginTable(const JetTable& table) override;
    void Row(const std::vector<JetValue>& values) override;
    bool DefersLongValues() const override { return true; }

private:
    JetSnapshot& snapshot_;
};
