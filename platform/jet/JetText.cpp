#include "jet/JetText.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

QString decodeCompressed(const unsigned char* bytes, std::size_t size)
{
    // At most one character per byte.
    QString text(static_cast<qsizetype>(size), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    char16_t* const begin = out;
    bool compressed = true;
    std::size_t at = 0;
    while (at < size) {
        if (bytes[at] == 0) {
            compressed = !compressed;
            ++at;
        } else if (compressed) {
            *out++ = bytes[at++];
        } else if (at + 1 < size) {
            *out++ = static_cast<char16_t>(bytes[at] | (bytes[at + 1] << 8));
            at += 2;
        } else {
            break;  // an odd byte left in plain mode carries no character
        }
    }
    text.truncate(out - begin);
    return text;
}

}  // namespace

QString DecodeJetText(const unsigned char* bytes, std::size_t size)
{
    if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
        return decodeCompressed(bytes + 2, size - 2);
    QString text(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (std::size_t i = 0; i + 1 < size; i += 2)
        out[i / 2] = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    return text;
}

namespace {

constexpr std::uint64_t kLowBits = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x8080808080808080;
// The word-wide steps over UTF-16LE units take a unit's low byte to be the
// lower half of its lane; elsewhere the byte-wise loops do all the work.
constexpr bool kLittleEndian = std::endian::native == std::endian::little;

std::uint64_t load64(const unsigned char* bytes)
{
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Whether every byte is 0x01..0x7F, eight at a time: stored cipher digits run
// to thousands of bytes a record, read for every record at start.
bool allPlainAsciiBytes(const unsigned char* bytes, std::size_t size)
{
    std::uint64_t outside = 0;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        const std::uint64_t word = load64(bytes + i);
        outside |= (word | ((word - kLowBits) & ~word)) & kHighBits;  // a high bit, or a zero byte
    }
    for (; i < size; ++i)
        outside |= static_cast<unsigned>(unsigned{bytes[i]} - 1 >= 0x7F);
    return outside == 0;
}

// Whether every UTF-16LE unit is U+0001..U+007F: each low byte plain ASCII,
// each high byte zero.
bool allPlainAsciiUnits(const unsigned char* bytes, std::size_t units)
{
    constexpr std::uint64_t kLowBytes = 0x00FF00FF00FF00FF;
    constexpr std::uint64_t kUnitOnes = 0x0001000100010001;
    constexpr std::uint64_t kUnitHighBits = 0x8000800080008000;
    std::uint64_t outside = 0;
    std::size_t i = 0;
    for (; kLittleEndian && i + 4 <= units; i += 4) {
        const std::uint64_t word = load64(bytes + 2 * i);
        outside |= word & ~kLowBytes;                           // a high byte set
        outside |= word & kHighBits & kLowBytes;                // a low byte past ASCII
        outside |= (word - kUnitOnes) & ~word & kUnitHighBits;  // a zero unit
    }
    for (; i < units; ++i) {
        const unsigned unit = bytes[2 * i] | unsigned{bytes[2 * i + 1]} << 8;
        outside |= static_cast<unsigned>(unit - 1 >= 0x7F);
    }
    return outside == 0;
}

// The low bytes of plain-ASCII UTF-16LE units, four at a time.
void narrowUnits(const unsigned char* bytes, std::size_t units, char* out)
{
    std::size_t i = 0;
    for (; kLittleEndian && i + 4 <= units; i += 4) {
        std::uint64_t word = load64(bytes + 2 * i);
        word = (word | word >> 8) & 0x0000FFFF0000FFFF;
        word = (word | word >> 16) & 0x00000000FFFFFFFF;
        const auto four = static_cast<std::uint32_t>(word);
        std::memcpy(out + i, &four, sizeof four);
    }
    for (; i < units; ++i)
        out[i] = static_cast<char>(bytes[2 * i]);
}

}  // namespace

QByteArray DecodeJetTextToUtf8(const unsigned char* bytes, std::size_t size)
{
    if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        if (allPlainAsciiBytes(bytes + 2, size - 2))
            return QByteArray(reinterpret_cast<const char*>(bytes + 2), static_cast<qsizetype>(size - 2));
    } else if (size % 2 == 0 && allPlainAsciiUnits(bytes, size / 2)) {
        QByteArray narrow(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
        narrowUnits(bytes, size / 2, narrow.data());
        return narrow;
    }
    return DecodeJetText(bytes, size).toUtf8();
}
