/*
 * Checks the Jet text decoder in two ways. A table of byte strings with known texts fixes what
 * DecodeJetText returns, and the same table holds DecodeJetTextToUtf8 to the same text as UTF-8.
 * The later tests carry no expected texts: they take DecodeJetText as the reference and compare
 * the UTF-8 function with it, on short edge cases and then on long values with one odd character
 * moved through each position.
 */
#include "jet/JetText.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

QString decode(const std::string& bytes)
{
    return DecodeJetText(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

TEST(JetText, DecodesPlainAndCompressedValues)
{
    // After the FF FE marker each byte is one character until a 00 switches to two-byte
    // little-endian units, and another 00 switches back: FF FE 61 00 D3 59 00 62 gives a, U+59D3,
    // b. Lengths are passed explicitly because a zero byte would otherwise end the string. Some
    // literals are split so that a hex escape doesn't swallow a following a, b or digit.
    const struct {
        const char* name;
        std::string bytes;
        QString text;
    } cases[] = {
        {"plain", std::string("o\0n\0", 4), QStringLiteral("on")},
        {"plain CJK", std::string("\xD3\x59", 2), QStringLiteral("姓")},
        {"surrogate pair", std::string("\x40\xD8\x00\xDC", 4), QString::fromUcs4(U"\U00020000")},
        {"compressed", std::string("\xFF\xFEon", 4), QStringLiteral("on")},
        {"compressed latin-1", std::string("\xFF\xFE\xE4\xFF", 4), QStringLiteral("äÿ")},
        {"switch to plain and back",
         std::string("\xFF\xFE"
                     "a\0\xD3\x59\0b",
                     8),
         QStringLiteral("a姓b")},
        {"ends in plain mode",
         std::string("\xFF\xFE"
                     "a\0\xD3\x59",
                     6),
         QStringLiteral("a姓")},
        {"odd byte left in plain mode",
         std::string("\xFF\xFE"
                     "a\0\xD3",
                     5),
         QStringLiteral("a")},
        {"odd byte of plain text", std::string("a\0b", 3), QStringLiteral("a")},
        {"empty", std::string(), QString()},
        {"marker only", std::string("\xFF\xFE", 2), QString()},
    };
    for (const auto& c : cases) {
        // QString's == treats null and empty as equal, so the last two rows accept either.
        EXPECT_EQ(decode(c.bytes), c.text) << c.name;
        const auto* bytes = reinterpret_cast<const unsigned char*>(c.bytes.data());
        EXPECT_EQ(DecodeJetTextToUtf8(bytes, c.bytes.size()), c.text.toUtf8()) << c.name << ", as UTF-8";
    }
}

TEST(JetText, PlainAsciiComesStraightAcrossAsUtf8)
{
    // The shortcut's edges: a zero unit, a byte past ASCII, a mode switch.
    const std::string cases[] = {
        std::string("0\0A\0f\0", 6),
        std::string("0\0\0\0A\0", 6),
        std::string("0\0\x80\0", 4),
        std::string("\xFF\xFE"
                    "0Af",
                    5),
        std::string("\xFF\xFE"
                    "0\x80",
                    4),
        std::string("\xFF\xFE"
                    "0\0A\0",
                    6),
    };
    // In the last case, FF FE 30 00 41 00, the zero switches modes after "0" and 41 00 is then one
    // unit, so both functions must give "0A".
    for (const std::string& c : cases) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(c.data());
        EXPECT_EQ(DecodeJetTextToUtf8(bytes, c.size()), DecodeJetText(bytes, c.size()).toUtf8())
            << QByteArray::fromStdString(c).toHex().toStdString();
    }
}

TEST(JetText, LongValuesTakeTheShortcutOnlyWhenEveryCharacterIsPlainAscii)
{
    // Long values are checked several bytes at a time: put one unit that must
    // leave the shortcut (or, 0x7F, may keep it) at every position of 37.
    constexpr std::size_t kLength = 37;
    // Takes the odd unit and its position only to name them in a failure message.
    const auto expectSameAsTheFullDecoder = [](const std::string& bytes, const char* what, unsigned odd,
                                               std::size_t at) {
        const auto* raw = reinterpret_cast<const unsigned char*>(bytes.data());
        EXPECT_EQ(DecodeJetTextToUtf8(raw, bytes.size()), DecodeJetText(raw, bytes.size()).toUtf8())
            << what << ", 0x" << std::hex << odd << " at " << std::dec << at;
    };
    for (const unsigned odd : {0x00u, 0x01u, 0x7Fu, 0x80u, 0xE4u}) {
        for (std::size_t at = 0; at < kLength; ++at) {
            // 37 is no multiple of 2, 4 or 8, so a check that works in such steps also has a
            // remainder to handle.
            std::string bytes = "\xFF\xFE" + std::string(kLength, '7');
            // The 2 skips the marker. A 00 here turns the sevens after it into units of U+3737: at
            // position 1, 35 bytes follow, which make 17 units and a dropped odd byte.
            bytes[2 + at] = static_cast<char>(odd);
            expectSameAsTheFullDecoder(bytes, "compressed", odd, at);
        }
    }
    // 0x0100 and 0x3700 have a zero low byte under a nonzero high one, so looking at low bytes
    // alone, or at whether both halves are below 0x80, would misjudge 0x3700.
    for (const unsigned odd : {0x0000u, 0x0001u, 0x007Fu, 0x0080u, 0x0100u, 0x59D3u, 0x3700u}) {
        for (std::size_t at = 0; at < kLength; ++at) {
            std::string bytes;
            for (std::size_t i = 0; i < kLength; ++i) {
                const unsigned unit = i == at ? odd : unsigned{'7'};
                bytes += static_cast<char>(unit & 0xFF);
                bytes += static_cast<char>(unit >> 8);
            }
            expectSameAsTheFullDecoder(bytes, "plain", odd, at);
        }
    }
}

}  // namespace
