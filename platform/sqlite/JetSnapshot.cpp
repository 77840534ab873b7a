#include "sqlite/JetSnapshot.h"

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
    return std::make_unique<JetPagesFromFile>(file, fileSize);
}

JetValue JetSnapshot::LongValueOf(const JetPages& pages, const SnapshotCell& cell)
{
    const JetLongValueField field{QByteArray::fromRawData(cell.bytes, static_cast<qsizetype>(cell.size)),
                                  cell.kind == SnapshotCell::Kind::LongText};
    return ReadLongValueField(pages, field);
}

const SnapshotCell& JetSnapshot::Keep(SnapshotCell& cell, const JetValue& value)
{
    cell = CellOf(arena, value);
    return cell;
}

const SnapshotCell& JetSnapshot::Read(SnapshotTable& table, std::size_t row, std::size_t column)
{
    SnapshotCell& cell = table.cell(row, column);
    if (cell.kind != SnapshotCell::Kind::LongText && cell.kind != SnapshotCell::Kind::LongBlob)
        return cell;
    if (!pages_)
        pages_ = Pages();
    return Keep(cell, LongValueOf(*pages_, cell));
}

void SnapshotLoader::BeginTable(const JetTable& table)
{
    snapshot_.tables.push_back({table, {}, 0});
    // Room for the rows the definition counts, up to a bound a damaged count
    // cannot push past; a table beyond it grows as it is read.
    constexpr std::size_t kMostCellsReserved = std::size_t{1} << 22;
    const std::size_t columns = std::max<std::size_t>(table.columns.size(), 1);
    snapshot_.tables.back().cells.reserve(std::min(table.rowsExpected, kMostCellsReserved / columns) * columns);
}

void SnapshotLoader::Row(const std::vector<JetValue>& values)
{
    SnapshotTable& table = snapshot_.tables.back();
    for (const JetValue& value : values)
        table.cells.push_back(CellOf(snapshot_.arena, value));
    ++table.rows;
}
