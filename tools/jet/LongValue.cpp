#include "LongValue.h"

#include <algorithm>

namespace jet {

Bytes longValueHeader(std::size_t size, LongValueKind kind, std::uint32_t firstRow)
{
    Bytes h;
    appendU32(h, static_cast<std::uint32_t>(size) | static_cast<std::uint32_t>(kind) << 24);
    appendU32(h, firstRow);
    appendU32(h, 0);
    return h;
}

StoredLongValue storeLongValue(PageFile& file, RowPlacer& lvalPages, const Bytes& data)
{
    if (data.size() <= kMaxLongValueRow)
        return {LongValueKind::Single, lvalPages.place(data)};
    // Each chain row is the pointer to the next row (0 in the last) and a chunk.
    constexpr std::size_t chunk = kMaxLongValueRow - 4;
    std::uint32_t first = 0;
    std::uint32_t previous = 0;
    for (std::size_t at = 0; at < data.size(); at += chunk) {
        const std::size_t take = std::min(chunk, data.size() - at);
        Bytes row(4 + take, 0);  // next-row pointer, patched once the next row is placed
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(at), take, row.begin() + 4);
        const std::uint32_t placed = lvalPages.place(row);
        if (previous != 0)
            patchRowU32(file, previous, 0, placed);
        else
            first = placed;
        previous = placed;
    }
    return {LongValueKind::Chain, first};
}

}  // namespace jet
