#include "sqlite/JetSnapshot.h"

#include <algorithm>
#include <limits>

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
        table.cells.push_back(cellOf(value));
    ++table.rows;
}

SnapshotCell SnapshotLoader::cellOf(const JetValue& value)
{
    SnapshotCell cell;
    const auto keep = [this, &cell](SnapshotCell::Kind kind, const char* data, qsizetype size) {
        // A Jet value never reaches 4 GiB: the whole file is smaller.
        if (size > std::numeric_limits<std::uint32_t>::max())
            throw JetReadError("value too large");
        cell.kind = kind;
        cell.size = static_cast<std::uint32_t>(size);
        cell.bytes = snapshot_.arena.store(data, static_cast<std::size_t>(size));
    };
    if (const auto* integer = std::get_if<qint64>(&value)) {
        cell.kind = SnapshotCell::Kind::Integer;
        cell.integer = *integer;
    } else if (const auto* real = std::get_if<double>(&value)) {
        cell.kind = SnapshotCell::Kind::Real;
        cell.real = *real;
    } else if (const auto* text = std::get_if<QString>(&value)) {
        const QByteArray utf8 = text->toUtf8();
        keep(SnapshotCell::Kind::Text, utf8.constData(), utf8.size());
    } else if (const auto* memo = std::get_if<JetUtf8Text>(&value)) {
        keep(SnapshotCell::Kind::Text, memo->utf8.constData(), memo->utf8.size());
    } else if (const auto* blob = std::get_if<QByteArray>(&value)) {
        keep(SnapshotCell::Kind::Blob, blob->constData(), blob->size());
    }
    return cell;
}
