// Deciphering stored hex text: digit reading, partial blocks, the cut at the
// first zero byte, key texts, and the inverse used by content producers.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "DesTestSupport.h"
#include "store/DESCryptInternals.h"
#include "store/Unit_DESCrypt.h"

namespace {

using descrypt::Block;
using destest::HexOf;

// The plain text below has 27 bytes: three full blocks and three bytes of a fourth. Its cipher
// text is therefore 64 hex digits long.
const std::string kKey = "614";
// GBK text followed by ASCII, not a whole number of blocks.
const std::string kPlain = "\xD5\xC5\xD0\xD5: a common surname<br>.";

std::string Lowered(std::string text)
{
    // tolower is undefined for negative values other than EOF, so each char passes through
    // unsigned char first.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

TEST(DecipherHexText, ReadsUpperAndLowerCaseDigitsAlike)
{
    const std::string upper = EncipherToHexText(kPlain, kKey);
    // Enciphering must write upper case, or the three spellings below might not differ as meant.
    ASSERT_EQ(upper.find_first_not_of("0123456789ABCDEF"), std::string::npos) << upper;
    std::string mixed = upper;
    // Only the first digit of each pair is lowered, so a byte such as "AF" becomes "aF" and mixes
    // both cases.
    for (std::size_t i = 0; i < mixed.size(); i += 2) {
        mixed[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(mixed[i])));
    }
    for (const std::string& text : {upper, Lowered(upper), mixed}) {
        EXPECT_EQ(DecipherHexText(text, kKey), kPlain) << text;
    }
}

TEST(DecipherHexText, EmptyTextGivesAnEmptyResult)
{
    EXPECT_EQ(DecipherHexText("", kKey), "");
    EXPECT_EQ(DecipherHexText("", ""), "");
}

TEST(DecipherHexText, AnyCharacterThatIsNoHexDigitGivesAnEmptyResult)
{
    const std::string valid = EncipherToHexText(kPlain, kKey);
    // The zero byte needs the counted constructor: a literal "\0" would turn into an empty string
    // and test nothing.
    const std::string intruders[] = {" ",
                                     "\n",
                                     "x",
                                     "G",
                                     "g",
                                     "-",
                                     "+",
                                     "\t",
                                     std::string(1, '\0'),
                                     "\xD5\xC5" /* GBK */,
                                     "\xE5\xBC\xA0" /* UTF-8 */,
                                     "\xFF"};
    // With 64 digits these are both digits of the first byte, the last digit of block one, the
    // first of block two, position 33 inside block three, and the very last digit.
    const std::size_t positions[] = {0, 1, 15, 16, valid.size() / 2 + 1, valid.size() - 1};
    for (const std::string& intruder : intruders) {
        for (const std::size_t position : positions) {
            std::string text = valid;
            // As many digits are overwritten as the intruder has bytes. At the last position a
            // longer intruder also lengthens the text.
            text.replace(position, intruder.size(), intruder);
            EXPECT_EQ(DecipherHexText(text, kKey), "") << "at " << position << ": " << text;
        }
        // All the valid digits are still there, yet the whole text is refused, not just the part
        // after them.
        EXPECT_EQ(DecipherHexText(valid + intruder, kKey), "") << "appended: " << intruder;
        EXPECT_EQ(DecipherHexText(intruder, kKey), "") << "alone: " << intruder;
    }
}

// A plain block without zero bytes whose cipher block can be written with only
// `digits` hex digits: the bytes the shortened text no longer spells are zero.
std::optional<Block> FindPlainBlockSpelledIn(std::size_t digits, Block& cipher)
{
    // Built once, because the loop below may try some four million blocks.
    const auto subkeys = descrypt::BuildSubkeys(descrypt::FoldKeyText(kKey), descrypt::Direction::Encipher);
    for (std::uint32_t n = 0; n < (1u << 22); ++n) {
        Block plain;
        for (std::size_t i = 0; i < plain.size(); ++i) {
            // Each byte takes seven bits of n, starting three bits further on than the byte
            // before, plus 1. The values run from 1 to 128 and are never zero: n = 9 gives 10, 2
            // and then six times 1.
            plain[i] = static_cast<std::uint8_t>(1 + ((n >> (3 * i)) & 0x7Fu));
        }
        cipher = descrypt::CipherBlock(subkeys, plain);
        // With an odd count the last byte spelled has one digit only, so it must be below 0x10.
        // For 13 digits that is byte 6, and byte 7 must be zero; for 14 only byte 7 must be zero.
        bool fits = digits % 2 == 0 || cipher[digits / 2] < 0x10;
        for (std::size_t i = (digits + 1) / 2; i < cipher.size(); ++i)
            fits = fits && cipher[i] == 0;
        if (fits)
            return plain;
    }
    // The cipher argument then holds the last block tried, so the caller must check the result
    // before using it.
    return std::nullopt;
}

TEST(DecipherHexText, PartialLastBlockIsCompletedWithZeroBytes)
{
    // Sixteen bytes make two whole blocks, so no padding stands before the shortened block.
    const std::string fullBlocks = "Sixteen bytes ok";
    for (const std::size_t digits : {15u, 14u, 13u}) {
        SCOPED_TRACE(std::to_string(digits) + " digits in the last block");
        Block cipher;
        const auto plain = FindPlainBlockSpelledIn(digits, cipher);
        ASSERT_TRUE(plain.has_value());
        // An odd count leaves the last digit alone as a byte of value 0 to 15.
        const std::string hex = HexOf(cipher);
        // For 15 digits this takes the first 14 and then the digit at index 15, leaving out the
        // one at index 14, which the search made sure is 0.
        const std::string lastBlock =
            hex.substr(0, digits - digits % 2) + (digits % 2 == 1 ? hex.substr(digits, 1) : "");
        ASSERT_EQ(lastBlock.size(), digits);
        // The plain block found has no zero byte, so the result is not cut and all eight bytes can
        // be compared.
        EXPECT_EQ(DecipherHexText(EncipherToHexText(fullBlocks, kKey) + lastBlock, kKey),
                  fullBlocks + destest::BytesOf(*plain));
    }
}

TEST(DecipherHexText, ShortLastPiecesReadAsTheirZeroFilledBlock)
{
    const std::string fullBlocks = EncipherToHexText("Eight by", kKey);
    // A single leftover digit is a byte's low half, not its high half: "123" reads as 12 03, not
    // 12 30.
    const std::pair<const char*, const char*> spellings[] = {{"A", "0A00000000000000"},
                                                             {"f", "0F00000000000000"},
                                                             {"123", "1203000000000000"},
                                                             {"12", "1200000000000000"},
                                                             {"1234567890abcde", "1234567890ABCD0E"}};
    for (const auto& [shortForm, zeroFilled] : spellings) {
        SCOPED_TRACE(shortForm);
        // What the last block deciphers to is unknown and may be cut at a zero byte. The two
        // spellings are therefore compared with each other, and only the first block with a known
        // text.
        const std::string result = DecipherHexText(fullBlocks + shortForm, kKey);
        EXPECT_EQ(result, DecipherHexText(fullBlocks + zeroFilled, kKey));
        EXPECT_EQ(result.substr(0, 8), "Eight by");
    }
}

TEST(DecipherHexText, EndsBeforeTheFirstZeroByteAndDropsLaterBlocks)
{
    const std::string plain = "ABCDEFGHIJKLMNOPQRSTUVWX";
    // The zero visits all 24 places in three blocks. At 10 it leaves "ABCDEFGHIJ" and the third
    // block is dropped; at 0 nothing is left.
    for (std::size_t zeroAt = 0; zeroAt < plain.size(); ++zeroAt) {
        std::string withZero = plain;
        withZero[zeroAt] = '\0';
        const std::string hex = EncipherToHexText(withZero, kKey);
        // Enciphering does not stop at the zero: all three blocks are written, so the cut can only
        // come from deciphering.
        ASSERT_EQ(hex.size(), 48u);
        EXPECT_EQ(DecipherHexText(hex, kKey), plain.substr(0, zeroAt)) << "zero at " << zeroAt;
    }
}

TEST(EncipherToHexText, PadsOnlyToWholeBlocksAndDecipherUndoesIt)
{
    // The lengths lie on and around the block boundaries, all within the 27 bytes available.
    for (const std::size_t length : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 17u, 24u}) {
        const std::string plain = kPlain.substr(0, length);
        const std::string hex = EncipherToHexText(plain, kKey);
        // The length is rounded up to whole blocks of sixteen digits: 0 gives 0, 8 gives 16 and 9
        // gives 32. A full block gets no extra one.
        EXPECT_EQ(hex.size(), 16 * ((length + 7) / 8)) << length;
        EXPECT_EQ(DecipherHexText(hex, kKey), plain) << length;
    }
}

TEST(DecipherHexText, KeyTextsThatDifferOnlyInParityBitsDecipherAlike)
{
    // In the first pair 36, 31, 34 become 37, 30, 35, a change in the lowest bit only. In the
    // second, the ninth character is added to byte 1 and turns 30 into 31.
    const std::pair<std::string, std::string> pairs[] = {
        {"614", "705"},
        {"02345678", "02345678\x01"},
        {"", std::string(8, '\x01')},
        // Character 301 lands on byte 5, 0xDB, and turns it into 0xDA.
        {std::string(300, '\xFF'), std::string(301, '\xFF')},
    };
    for (const auto& [first, second] : pairs) {
        SCOPED_TRACE(first.size());
        EXPECT_EQ(DecipherHexText(EncipherToHexText(kPlain, first), second), kPlain);
        EXPECT_EQ(DecipherHexText(EncipherToHexText(kPlain, second), first), kPlain);
    }
}

TEST(DecipherHexText, EachCallUsesOnlyItsOwnKeyText)
{
    const std::string hex = EncipherToHexText(kPlain, "614");
    const std::string first = DecipherHexText(hex, "614");
    // The change from 4 to 5 touches a parity bit only; it is the x, added to byte 4, that makes
    // this a different key.
    const std::string other = DecipherHexText(hex, "615x");
    // The first key comes back after another one was used, so a key schedule kept between calls
    // would show here.
    EXPECT_EQ(DecipherHexText(hex, "614"), first);
    EXPECT_EQ(first, kPlain);
    EXPECT_NE(other, kPlain);
}

// The lowest value decides whether zero bytes can occur: 1 for plain texts that must survive
// deciphering whole, 0 for anything.
std::string RandomBytes(std::mt19937& random, std::size_t length, int lowest)
{
    std::uniform_int_distribution<int> byte(lowest, 255);
    std::string bytes(length, '\0');
    for (char& c : bytes)
        c = static_cast<char>(byte(random));
    return bytes;
}

TEST(DecipherHexText, UndoesEncipherForRandomTextsAndKeys)
{
    // The fixed seed makes a failing round come up again on the next run with the same library.
    std::mt19937 random(20130119);
    std::uniform_int_distribution<std::size_t> length(0, 120);
    for (int round = 0; round < 500; ++round) {
        const std::string plain = RandomBytes(random, length(random), 1);
        // Keys have 0 to 19 bytes and may hold zero bytes, which count as characters like any
        // other.
        const std::string key = RandomBytes(random, length(random) % 20, 0);
        ASSERT_EQ(DecipherHexText(EncipherToHexText(plain, key), key), plain) << "round " << round;
    }
}

// Arbitrary texts and keys: no crash (the sanitizers watch), an empty result
// whenever a character is no hex digit, and never a zero byte in a result.
TEST(DecipherHexText, SurvivesArbitraryInput)
{
    std::mt19937 random(614);
    std::uniform_int_distribution<std::size_t> length(0, 70);
    std::uniform_int_distribution<int> choice(0, 99);
    const std::string digits = "0123456789abcdefABCDEF";
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        const std::size_t size = length(random);
        for (std::size_t i = 0; i < size; ++i) {
            // About two characters in a hundred are random bytes, so both pure hex texts and
            // spoilt ones occur.
            text += choice(random) < 98 ? digits[static_cast<std::size_t>(choice(random)) % digits.size()]
                                        : RandomBytes(random, 1, 0)[0];
        }
        const std::string key = RandomBytes(random, length(random) % 12, 0);
        const std::string result = DecipherHexText(text, key);
        // A random byte can happen to be a digit, so the text itself is searched instead of noting
        // which branch was taken.
        if (text.find_first_not_of(digits) != std::string::npos) {
            EXPECT_EQ(result, "") << text;
        }
        // This holds for pure hex texts too, whose deciphered bytes are arbitrary.
        EXPECT_EQ(result.find('\0'), std::string::npos);
    }
}

}  // namespace
