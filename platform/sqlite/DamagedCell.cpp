/*
 * Packs a damage number into a 16-byte blob, an eight-byte mark and eight payload bytes, and gets
 * the number back only from a blob of exactly that shape.
 */
#include "sqlite/DamagedCell.h"

namespace {

// Lead bytes UTF-8 never uses, then the number in seven-bit groups, each with
// its top bit set.
constexpr char kMark[] = "\xFF\xFE\xC0\xC1\xF8\xF9\xFA\xFB";
constexpr qsizetype kMarkSize = sizeof kMark - 1;
constexpr int kGroups = 8;

}  // namespace

QByteArray DamagedCellBlob(std::size_t damage)
{
    QByteArray blob(kMark, kMarkSize);
    // Lowest group first: damage 300 gives 0xAC, 0x82, then six bytes 0x80. Eight groups carry 56
    // bits.
    for (int group = 0; group < kGroups; ++group)
        blob.append(static_cast<char>(0x80U | ((damage >> (7 * group)) & 0x7FU)));
    return blob;
}

std::optional<std::size_t> DamageOfCell(QByteArrayView blob)
{
    if (blob.size() != kMarkSize + kGroups || !blob.startsWith(QByteArrayView(kMark, kMarkSize)))
        return std::nullopt;
    std::size_t damage = 0;
    for (int group = 0; group < kGroups; ++group) {
        const auto byte = static_cast<unsigned char>(blob[kMarkSize + group]);
        if (!(byte & 0x80U))
            return std::nullopt;
        damage |= static_cast<std::size_t>(byte & 0x7FU) << (7 * group);
    }
    return damage;
}
