/*
 * Builds the stored form of a decimal from a sign and four words, and compares the text
 * JetDecimalText makes of it at a given scale with the expected digits. The scale travels beside
 * the bytes, not in them.
 */
#include "jet/JetDecimal.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

// The stored bytes of sign and magnitude, the magnitude given as its four
// 32-bit words, most significant first.
std::array<unsigned char, kJetDecimalSize> stored(bool negative, std::array<std::uint32_t, 4> words)
{
    std::array<unsigned char, kJetDecimalSize> bytes{};
    bytes[0] = negative ? 0x80 : 0x00;
    for (std::size_t w = 0; w < words.size(); ++w) {
        // Words run from most to least significant, but the bytes within each run the other way:
        // 1250 is 0x04E2 in the last word, so bytes[13] is 0xE2 and bytes[14] is 0x04.
        for (std::size_t b = 0; b < 4; ++b)
            bytes[1 + 4 * w + b] = static_cast<unsigned char>(words[w] >> (8 * b));
    }
    return bytes;
}

TEST(JetDecimal, ReadsSignMagnitudeAndScale)
{
    struct Case {
        bool negative;
        std::array<std::uint32_t, 4> words;
        int scale;
        const char* text;
    };
    // The word {0, 0, 1, 0} shows a carry past 32 bits, 2^32; the last row is 38 nines, which
    // needs all four words.
    const Case cases[] = {
        {false, {0, 0, 0, 0}, 0, "0"},
        {true, {0, 0, 0, 0}, 2, "0.00"},  // no "-0"
        {false, {0, 0, 0, 1250}, 2, "12.50"},
        {true, {0, 0, 0, 1250}, 2, "-12.50"},
        {false, {0, 0, 0, 5}, 3, "0.005"},
        {false, {0, 0, 1, 0}, 0, "4294967296"},
        {false, {0, 0, 0x0DE0B6B3, 0xA763FFFF}, 0, "999999999999999999"},
        {true, {0x4B3B4CA8, 0x5A86C47A, 0x098A223F, 0xFFFFFFFF}, 4, "-9999999999999999999999999999999999.9999"},
    };
    for (const Case& c : cases) {
        const auto bytes = stored(c.negative, c.words);
        EXPECT_EQ(JetDecimalText(bytes.data(), c.scale), QString::fromLatin1(c.text)) << c.text;
    }
}

}  // namespace
