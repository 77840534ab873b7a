/*
 * Turns the 128-bit integer into text by dividing it by ten until nothing is left, so no digit
 * passes through floating point.
 */
#include "jet/JetDecimal.h"

#include "jet/JetBytes.h"

#include <array>
#include <cstdint>

namespace {

using Words = std::array<std::uint32_t, 4>;  // most significant first

bool isZero(const Words& words)
{
    return words[0] == 0 && words[1] == 0 && words[2] == 0 && words[3] == 0;
}

// Divides words by 10 in place; returns the remainder.
unsigned divideByTen(Words& words)
{
    std::uint64_t remainder = 0;
    for (std::uint32_t& word : words) {
        // The remainder is at most 9, so value stays below 10 * 2^32 and the quotient fits its
        // 32-bit word.
        const std::uint64_t value = remainder << 32 | word;
        word = static_cast<std::uint32_t>(value / 10);
        remainder = value % 10;
    }
    return static_cast<unsigned>(remainder);
}

}  // namespace

QString JetDecimalText(const unsigned char* bytes, int scale)
{
    Words words{le32(bytes + 1), le32(bytes + 5), le32(bytes + 9), le32(bytes + 13)};
    const bool negative = (bytes[0] & 0x80) != 0 && !isZero(words);
    QString digits;
    while (!isZero(words))
        digits.prepend(QChar(u'0' + divideByTen(words)));
    const qsizetype places = scale > 0 ? scale : 0;
    // Zeros in front keep one digit before the point: 5 at scale 2 becomes "005", then "0.05".
    if (digits.size() <= places)
        digits = QString(places + 1 - digits.size(), u'0') + digits;
    if (places > 0)
        digits.insert(digits.size() - places, u'.');
    return negative ? u'-' + digits : digits;
}
