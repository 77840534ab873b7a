// The block cipher and key schedule against NIST's DES known-answer vectors, and
// the key folding.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DesTestSupport.h"
#include "store/DESCryptInternals.h"
#include "store/Unit_DESCrypt.h"

namespace {

using descrypt::Block;
using descrypt::BuildSubkeys;
using descrypt::CipherBlock;
using descrypt::Direction;
using descrypt::FoldKeyText;
using destest::HexOf;

// The rows are loaded once for the whole suite and shared by its tests, which only read them.
class KnownAnswerTest : public testing::Test {
protected:
    static void SetUpTestSuite() { rows_ = destest::LoadKnownAnswers(); }
    static inline std::vector<destest::KnownAnswer> rows_;
};

TEST_F(KnownAnswerTest, FixtureHoldsAllRows)
{
    // The other tests loop over the rows and would pass on an empty table, so the count is checked
    // here.
    ASSERT_EQ(rows_.size(), 235u) << KELVARO_DES_VECTORS;
}

TEST_F(KnownAnswerTest, EncipheringOrderGivesThePublishedCipherText)
{
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const auto& row = rows_[i];
        SCOPED_TRACE(row.table + " row " + std::to_string(i + 2) + " key " + HexOf(row.key));
        // Each row brings its own key, so the subkeys are built anew for each one.
        EXPECT_EQ(HexOf(CipherBlock(BuildSubkeys(row.key, Direction::Encipher), row.plaintext)), HexOf(row.ciphertext));
    }
}

TEST_F(KnownAnswerTest, DecipheringOrderGivesThePlainTextBack)
{
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const auto& row = rows_[i];
        SCOPED_TRACE(row.table + " row " + std::to_string(i + 2) + " key " + HexOf(row.key));
        // The same CipherBlock serves both ways; only the order of the subkeys differs.
        EXPECT_EQ(HexOf(CipherBlock(BuildSubkeys(row.key, Direction::Decipher), row.ciphertext)), HexOf(row.plaintext));
    }
}

// The public pair, with key texts that fold into the vector's key: ties the
// folding, the hex reading and writing and the block order to the vectors.
TEST_F(KnownAnswerTest, HexTextOperationsAgreeWithTheVectors)
{
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const auto& row = rows_[i];
        SCOPED_TRACE(row.table + " row " + std::to_string(i + 2));
        const std::string keyText = destest::KeyTextFor(row.key);
        // Many key texts fold into one block. If this one missed the row's key, the checks below
        // would say nothing about the vector, so the row loop stops here.
        ASSERT_EQ(FoldKeyText(keyText), row.key);
        const std::string plain = destest::BytesOf(row.plaintext);
        // Deciphering ends before the first zero byte, so the expected text is cut there too. With
        // no zero byte, find gives npos and substr keeps all eight bytes.
        EXPECT_EQ(DecipherHexText(HexOf(row.ciphertext), keyText), plain.substr(0, plain.find('\0')));
        if (plain.find('\0') == std::string::npos) {
            // Eight bytes fill one block exactly, so no padding comes in and the hex is the
            // vector's sixteen digits.
            EXPECT_EQ(EncipherToHexText(plain, keyText), HexOf(row.ciphertext));
        }
    }
}

TEST(KeySchedule, DecipheringOrderIsEncipheringOrderReversed)
{
    const Block key = destest::BlockFromHex("133457799BBCDFF1");
    auto rows = BuildSubkeys(key, Direction::Encipher).rows;
    std::reverse(rows.begin(), rows.end());
    EXPECT_EQ(BuildSubkeys(key, Direction::Decipher).rows, rows);
}

TEST(KeySchedule, ParityBitsAreNeverRead)
{
    const Block key = destest::BlockFromHex("7CA110454A1A6E57");
    // The lowest bit of each key byte is its parity bit. The masks flip it in all eight bytes, in
    // the first, in the last, and in every second byte.
    for (const char* parityFlips : {"0101010101010101", "0100000000000000", "0000000000000001", "0001000100010001"}) {
        SCOPED_TRACE(parityFlips);
        Block flipped = key;
        const Block flips = destest::BlockFromHex(parityFlips);
        for (std::size_t i = 0; i < flipped.size(); ++i)
            flipped[i] ^= flips[i];
        for (const Direction direction : {Direction::Encipher, Direction::Decipher}) {
            EXPECT_EQ(BuildSubkeys(flipped, direction), BuildSubkeys(key, direction));
        }
    }
}

// The key text is a std::string so that a case can be built by repetition; the block is written as
// sixteen hex digits.
struct FoldCase {
    const char* name;
    std::string keyText;
    const char* keyBlock;
};

TEST(FoldKeyText, AddsEachCharacterIntoItsBytePosition)
{
    // Character n, counted from 1, is added to byte n mod 8, and each byte wraps at 256 without a
    // carry into its neighbour. "614" thus puts 36, 31 and 34 into bytes 1 to 3. In the
    // nine-character case byte 1 gets F0 + 20 = 110, which leaves 10. The literal is split there
    // because a hex escape would swallow the letters B to F after it. In the longest case 37 x FF
    // leaves DB and 38 x FF leaves DA.
    const FoldCase cases[] = {
        {"empty", "", "0000000000000000"},
        {"shipped key", "614", "0036313400000000"},
        {"seven characters leave byte 0", "ABCDEFG", "0041424344454647"},
        {"the eighth lands in byte 0", "ABCDEFGH", "4841424344454647"},
        {"the ninth adds onto byte 1 and wraps",
         "\xF0"
         "BCDEFGH"
         "\x20",
         "4810424344454647"},
        {"bytes above 127", "\x80\xFF\xC8", "0080FFC800000000"},
        // 300 x 0xFF: bytes 1 to 4 take 38 characters, the others 37.
        {"300 characters", std::string(300, '\xFF'), "DBDADADADADBDBDB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HexOf(FoldKeyText(c.keyText)), c.keyBlock);
    }
}

}  // namespace
