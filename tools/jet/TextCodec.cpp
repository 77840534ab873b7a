#include "TextCodec.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace jet {
namespace {

// In compressed mode a byte stands for U+0001..U+00FF; a 00 byte toggles the mode.
bool fitsOneByte(char16_t unit)
{
    return unit >= 0x0001 && unit <= 0x00FF;
}

// A unit whose low byte is zero would read as a mode switch in uncompressed mode.
bool canCompress(const QString& text)
{
    if (text.size() > kMaxCompressedChars)
        return false;
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) { return (c.unicode() & 0x00FF) == 0; });
}

bool allOneByte(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return fitsOneByte(c.unicode()); });
}

void appendUnit(Bytes& out, char16_t unit)
{
    out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    out.push_back(static_cast<std::uint8_t>(unit >> 8));
}

// End of the run of characters starting at i that share fitsOneByte() with text[i].
qsizetype runEnd(const QString& text, qsizetype i)
{
    const bool narrow = fitsOneByte(text[i].unicode());
    while (i < text.size() && fitsOneByte(text[i].unicode()) == narrow)
        ++i;
    return i;
}

Bytes compress(const QString& text)
{
    Bytes out{0xFF, 0xFE};
    bool compressedMode = true;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype end = runEnd(text, i);
        const qsizetype length = end - i;
        bool narrow = fitsOneByte(text[i].unicode());
        // A narrow run after wide text costs a switch byte, and one more to switch back
        // if wide text follows; it pays only when that is less than a byte per character.
        if (narrow && !compressedMode)
            narrow = length > (end == text.size() ? 1 : 2);
        if (narrow != compressedMode)
            out.push_back(0x00);
        compressedMode = narrow;
        for (; i < end; ++i) {
            if (narrow)
                out.push_back(static_cast<std::uint8_t>(text[i].unicode()));
            else
                appendUnit(out, text[i].unicode());
        }
    }
    return out;
}

}  // namespace

Bytes encodeUncompressed(const QString& text)
{
    Bytes out(static_cast<std::size_t>(text.size()) * 2);
    if (out.empty())
        return out;
    if constexpr (std::endian::native == std::endian::little) {
        if (!out.empty())
            std::memcpy(out.data(), text.constData(), out.size());
    } else {
        for (qsizetype i = 0; i < text.size(); ++i) {
            out[static_cast<std::size_t>(2 * i)] = static_cast<std::uint8_t>(text[i].unicode() & 0xFF);
            out[static_cast<std::size_t>(2 * i + 1)] = static_cast<std::uint8_t>(text[i].unicode() >> 8);
        }
    }
    return out;
}

Bytes encodeText(const QString& text, bool compressionAllowed)
{
    if (!compressionAllowed || text.isEmpty() || !canCompress(text))
        return encodeUncompressed(text);
    const auto plainSize = static_cast<std::size_t>(text.size()) * 2;
    if (allOneByte(text)) {
        // The common case (hex digits): one compressed run, no mode switches.
        if (static_cast<std::size_t>(text.size()) + 2 >= plainSize)
            return encodeUncompressed(text);
        Bytes out{0xFF, 0xFE};
        out.resize(static_cast<std::size_t>(text.size()) + 2);
        for (qsizetype i = 0; i < text.size(); ++i)
            out[static_cast<std::size_t>(i + 2)] = static_cast<std::uint8_t>(text[i].unicode());
        return out;
    }
    Bytes packed = compress(text);
    return packed.size() < plainSize ? packed : encodeUncompressed(text);
}

}  // namespace jet
