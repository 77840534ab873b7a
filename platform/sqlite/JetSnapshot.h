#pragma once
// The user tables of a Jet file, kept for the connection: each row decoded
// once, when first asked for, its texts as UTF-8 and blobs in an arena that
// does not move, so that statements and their results can point at them, not
// copy them. Long values are read from the file, and checked whole, when first
// asked for. Whatever is read is kept from then on, and the rows are those
// checked at connect, which is what makes a static cursor static.

#include "jet/JetPages.h"
#include "jet/JetReader.h"
#include "sqlite/ValueArena.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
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
    static constexpr std::size_t kChunkRows = 1024;

    JetTable definition;    // its rows as many as the file holds
    std::size_t index = 0;  // among the file's user tables
    // The cells of the rows decoded so far, row-major, kChunkRows rows to a
    // chunk, each chunk made when a row of it is first decoded.
    std::vector<std::unique_ptr<SnapshotCell[]>> chunks;
    std::vector<bool> decoded;

    // A decoded row's cell as stored: a long value may not have been read yet.
    SnapshotCell& decodedCell(std::size_t row, std::size_t column)
    {
        return chunks[row / kChunkRows][(row % kChunkRows) * definition.columns.size() + column];
    }
};

struct JetSnapshot {
    // Reads the rows from source; descriptor is the file's, open and locked
    // for the snapshot's life, of size bytes, which long values are read from.
    // written: what the program wrote to the file, when it did (size bytes,
    // outliving the snapshot), which every page read is compared with.
    JetSnapshot(std::unique_ptr<JetUserTables> source, int descriptor, std::size_t size,
                const unsigned char* written = nullptr);

    ValueArena arena;
    std::vector<SnapshotTable> tables;
    int file = -1;
    std::size_t fileSize = 0;
    const unsigned char* written = nullptr;
    // Rows the statements' scans have stepped over, all tables together.
    std::size_t rowsStepped = 0;

    // The cell as stored, its row decoded first if it was not yet: a long
    // value may not have been read yet. Throws JetReadError when the row
    // cannot be read (the file is damaged).
    SnapshotCell& Stored(SnapshotTable& table, std::size_t row, std::size_t column);

    // The cell with its long value read, if it has one. Throws JetReadError
    // when it cannot be read (the file is damaged or changed since).
    const SnapshotCell& Read(SnapshotTable& table, std::size_t row, std::size_t column);

    // What statements met that cannot be read, each once, by the number
    // their damaged cells carry (DamagedCell.h): where, and what was found.
    std::vector<std::string> damage;
    // Damaged cells handed to statements, each time one is.
    std::size_t damagedReads = 0;
    // The number of the damage of that cell, noted now if it is new.
    std::size_t NoteDamage(const SnapshotTable& table, std::size_t row, std::size_t column, const std::string& what);

    // For reading many long values on other threads, in two steps: the long value
    // of a cell not read yet, read through pages of the file's own (Pages), and
    // the cell given the value so read.
    std::unique_ptr<JetPages> Pages() const;
    JetValue LongValueOf(const JetPages& pages, const SnapshotCell& cell) const;
    const SnapshotCell& Keep(SnapshotCell& cell, const JetValue& value);

private:
    void decode(SnapshotTable& table, std::size_t row);

    std::unique_ptr<JetUserTables> source_;
    std::map<std::tuple<std::size_t, std::size_t, std::size_t>, std::size_t> damageAt_;  // by table, row, column
    std::vector<JetValue> values_;                                                       // decode's
    std::unique_ptr<JetPages> pages_;                                                    // Read's
    // Every long value has pages of its own, so together they never outgrow
    // the file; rows sharing one long chain would multiply the work instead.
    // The bytes each value's chain stores are counted when it is read, and a
    // value is read once (kept from then on); the value whose count takes the
    // total past the file's size fails, and so does every later one, while
    // those read before stay as read.
    mutable std::atomic<std::size_t> longValueBytes_{0};
};
