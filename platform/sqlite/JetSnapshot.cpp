/*
 * Serves the cells of a Jet file's tables, decoding a row at the first request for one of its
 * cells. Stored decodes through the source and may hand back a long value still unread; Read goes
 * on to fetch that value and overwrite the cell with it. Text and blob bytes go into the shared
 * arena, and cells hold pointers to them. A failed read throws JetReadError, which the caller can
 * turn into a number through NoteDamage.
 */
#include "sqlite/JetSnapshot.h"

#include "jet/JetRowCheck.h"

#include <algorithm>
#include <limits>

namespace {

SnapshotCell Kept(ValueArena& arena, SnapshotCell::Kind kind, const char* data, qsizetype size)
{
    // A Jet value never reaches 4 GiB: the whole file is smaller.
    if (size < 0 || size > std::numeric_limits<std::uint32_t>::max())
        throw JetReadError("value too large");
    SnapshotCell cell;
    cell.kind = kind;
    cell.size = static_cast<std::uint32_t>(size);
    cell.bytes = arena.store(data, static_cast<std::size_t>(size));
    return cell;
}

// A value of none of the kinds tested leaves the cell as constructed, Null. The UTF-8 made for a
// QString dies with its branch, so the cell takes the pointer the arena returns, not the one
// passed in.
SnapshotCell CellOf(ValueArena& arena, const JetValue& value)
{
    SnapshotCell cell;
    if (const auto* integer = std::get_if<qint64>(&value)) {
        cell.kind = SnapshotCell::Kind::Integer;
        cell.integer = *integer;
    } else if (const auto* real = std::get_if<double>(&value)) {
        cell.kind = SnapshotCell::Kind::Real;
        cell.real = *real;
    } else if (const auto* text = std::get_if<QString>(&value)) {
        const QByteArray utf8 = text->toUtf8();
        cell = Kept(arena, SnapshotCell::Kind::Text, utf8.constData(), utf8.size());
    } else if (const auto* memo = std::get_if<JetUtf8Text>(&value)) {
        cell = Kept(arena, SnapshotCell::Kind::Text, memo->utf8.constData(), memo->utf8.size());
    } else if (const auto* blob = std::get_if<QByteArray>(&value)) {
        cell = Kept(arena, SnapshotCell::Kind::Blob, blob->constData(), blob->size());
    } else if (const auto* deferred = std::get_if<JetLongValueField>(&value)) {
        cell = Kept(arena, deferred->text ? SnapshotCell::Kind::LongText : SnapshotCell::Kind::LongBlob,
                    deferred->field.constData(), deferred->field.size());
    }
    return cell;
}

}  // namespace

std::unique_ptr<JetPages> JetSnapshot::Pages() const
{
    return JetFilePages(file, fileSize, written);
}

JetValue JetSnapshot::LongValueOf(const JetPages& pages, const SnapshotCell& cell) const
{
    // fromRawData copies nothing: the field borrows the cell's bytes, so the cell must still be of
    // a long kind and its arena alive during the read.
    const JetLongValueField field{QByteArray::fromRawData(cell.bytes, static_cast<qsizetype>(cell.size)),
                                  cell.kind == SnapshotCell::Kind::LongText};
    std::size_t stored = 0;
    JetValue value = ReadLongValueField(pages, field, &stored);
    // fetch_add returns the total before this value, so stored is added again to compare the new
    // one. With a file of 1000 bytes and 900 counted, a chain of 200 makes 1100 and fails.
    if (longValueBytes_.fetch_add(stored, std::memory_order_relaxed) + stored > fileSize)
        throw JetReadError("long values overlap");
    return value;
}

// Replaces the long kind with Text or Blob, so that later Reads return at once. Unlike
// LongValueOf, which changes only the atomic count, this writes to the arena and the cell, and
// takes no lock here.
const SnapshotCell& JetSnapshot::Keep(SnapshotCell& cell, const JetValue& value)
{
    cell = CellOf(arena, value);
    return cell;
}

JetSnapshot::JetSnapshot(std::unique_ptr<JetUserTables> source, int descriptor, std::size_t size,
                         const unsigned char* writtenBytes)
    : file(descriptor), fileSize(size), written(writtenBytes), source_(std::move(source))
{
    // Taken from source_, as the parameter was emptied by the move.
    const std::vector<JetTable>& definitions = source_->Tables();
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        const std::size_t rows = definitions[i].rows;
        SnapshotTable& table = tables.emplace_back();
        table.definition = definitions[i];
        table.index = i;
        // Rounded up: 1025 rows need two chunks, no rows none. The chunks stay null until decode
        // fills a row of theirs.
        table.chunks.resize((rows + SnapshotTable::kChunkRows - 1) / SnapshotTable::kChunkRows);
        table.decoded.resize(rows);
    }
}

void JetSnapshot::decode(SnapshotTable& table, std::size_t row)
{
    source_->ReadRow(table.index, row, values_);
    const std::size_t columns = table.definition.columns.size();
    if (values_.size() != columns)
        throw JetReadError("row of another shape than its table");
    // Row 1500 lies in chunk 1 as its row 476; with three columns, its column 2 is cell 476 * 3 +
    // 2 = 1430.
    std::unique_ptr<SnapshotCell[]>& chunk = table.chunks[row / SnapshotTable::kChunkRows];
    if (!chunk)
        chunk = std::make_unique<SnapshotCell[]>(SnapshotTable::kChunkRows * columns);
    for (std::size_t column = 0; column < columns; ++column)
        table.decodedCell(row, column) = CellOf(arena, values_[column]);
    // Set last: a row whose read or conversion threw stays undecoded, and the next request tries
    // it again.
    table.decoded[row] = true;
}

SnapshotCell& JetSnapshot::Stored(SnapshotTable& table, std::size_t row, std::size_t column)
{
    if (!table.decoded[row])
        decode(table, row);
    return table.decodedCell(row, column);
}

std::size_t JetSnapshot::NoteDamage(const SnapshotTable& table, std::size_t row, std::size_t column,
                                    const std::string& what)
{
    ++damagedReads;
    // The number offered is the index the push_back below will give. For a cell already noted, the
    // map keeps its first number and the new text is dropped, while damagedReads still counts the
    // call.
    const auto [at, added] = damageAt_.try_emplace({table.index, row, column}, damage.size());
    if (added)
        damage.push_back(JetDamagePlace(table.definition.name.toStdString(), row, what));
    return at->second;
}

const SnapshotCell& JetSnapshot::Read(SnapshotTable& table, std::size_t row, std::size_t column)
{
    SnapshotCell& cell = Stored(table, row, column);
    if (cell.kind != SnapshotCell::Kind::LongText && cell.kind != SnapshotCell::Kind::LongBlob)
        return cell;
    // Opened at the first long value and reused for the later ones. If the read throws, the cell
    // keeps its long kind, so another Read starts over.
    if (!pages_)
        pages_ = Pages();
    return Keep(cell, LongValueOf(*pages_, cell));
}
