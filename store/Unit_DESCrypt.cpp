#include "store/Unit_DESCrypt.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "store/DESCryptInternals.h"
#include "store/DESCryptTables.h"

namespace descrypt {
namespace {

// Permuted choice 1: the key bit (1 to 64) behind each of the 56 key-bit entries.
constexpr std::array<std::uint8_t, 56> kPermutedChoice1 = {
    57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18,  // half C
    10, 2,  59, 51, 43, 35, 27, 19, 11, 3,  60, 52, 44, 36,
    63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38, 30, 22,  // half D
    14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};

// Permutation P: output position k of the cipher function takes bit
// kPermutationP[k - 1] of the concatenated S-box outputs.
constexpr std::array<std::uint8_t, 32> kPermutationP = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
                                                        2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};

// During the iterations both halves are kept rotated left by one bit. Then the
// six expanded input bits of every S-box sit in one byte of either the half
// (boxes 2, 4, 6, 8) or the half rotated right by four (boxes 1, 3, 5, 7), so
// the expansion E costs one rotation.
constexpr std::uint32_t HalfBitMask(unsigned position)
{
    return std::rotl(std::uint32_t{1} << (32 - position), 1);
}

constexpr unsigned OutputPositionOf(unsigned sboxOutputBit)
{
    for (unsigned position = 1; position <= 32; ++position) {
        if (kPermutationP[position - 1] == sboxOutputBit)
            return position;
    }
    return 0;
}

// The S-box bit tables take the index e1 e6 e2 e3 e4 e5 (row, then column) of
// the six input bits e1 to e6.
constexpr unsigned SBoxIndexOf(unsigned inputBits)
{
    return (inputBits & 0x20u) | ((inputBits & 0x01u) << 4) | ((inputBits >> 1) & 0x0Fu);
}

// S-box and permutation P in one lookup: entry (s, e) is the cipher function
// output that S-box s contributes for the six input bits e (e1 most
// significant), in the rotated half layout.
using SpTables = std::array<std::array<std::uint32_t, 64>, 8>;

constexpr SpTables MakeSpTables()
{
    SpTables sp{};
    for (unsigned box = 0; box < 8; ++box) {
        for (unsigned inputBits = 0; inputBits < 64; ++inputBits) {
            for (unsigned group = 0; group < 4; ++group) {
                if (kSBoxBits[group][box][SBoxIndexOf(inputBits)] != 0) {
                    sp[box][inputBits] |= HalfBitMask(OutputPositionOf(4 * box + group + 1));
                }
            }
        }
    }
    return sp;
}

constexpr SpTables kSpTables = MakeSpTables();

std::uint32_t CipherFunction(std::uint32_t half, const RoundKey& key)
{
    const std::uint32_t odd = std::rotr(half, 4) ^ key.oddBoxes;
    const std::uint32_t even = half ^ key.evenBoxes;
    return kSpTables[0][(odd >> 24) & 0x3Fu] | kSpTables[2][(odd >> 16) & 0x3Fu] | kSpTables[4][(odd >> 8) & 0x3Fu]
           | kSpTables[6][odd & 0x3Fu] | kSpTables[1][(even >> 24) & 0x3Fu] | kSpTables[3][(even >> 16) & 0x3Fu]
           | kSpTables[5][(even >> 8) & 0x3Fu] | kSpTables[7][even & 0x3Fu];
}

// Exchanges the bits of `a` under (mask << shift) with the bits of `b` under mask.
constexpr void SwapBits(std::uint32_t& a, std::uint32_t& b, unsigned shift, std::uint32_t mask)
{
    const std::uint32_t moved = ((a >> shift) ^ b) & mask;
    b ^= moved;
    a ^= moved << shift;
}

// IP is a transposition of the 8x8 bit matrix of the block (with the rows
// reordered), which five group swaps carry out; IP^-1 undoes them in reverse.
// In: the block's high and low words; out: its left and right halves.
constexpr void InitialPermutation(std::uint32_t& left, std::uint32_t& right)
{
    SwapBits(left, right, 4, 0x0F0F0F0Fu);
    SwapBits(left, right, 16, 0x0000FFFFu);
    SwapBits(right, left, 2, 0x33333333u);
    SwapBits(right, left, 8, 0x00FF00FFu);
    SwapBits(left, right, 1, 0x55555555u);
}

constexpr void InverseInitialPermutation(std::uint32_t& high, std::uint32_t& low)
{
    SwapBits(high, low, 1, 0x55555555u);
    SwapBits(low, high, 8, 0x00FF00FFu);
    SwapBits(low, high, 2, 0x33333333u);
    SwapBits(high, low, 16, 0x0000FFFFu);
    SwapBits(high, low, 4, 0x0F0F0F0Fu);
}

std::uint32_t LoadHalf(const Block& block, std::size_t at)
{
    return std::uint32_t{block[at]} << 24 | std::uint32_t{block[at + 1]} << 16 | std::uint32_t{block[at + 2]} << 8
           | std::uint32_t{block[at + 3]};
}

void StoreHalf(Block& block, std::size_t at, std::uint32_t half)
{
    block[at] = static_cast<std::uint8_t>(half >> 24);
    block[at + 1] = static_cast<std::uint8_t>(half >> 16);
    block[at + 2] = static_cast<std::uint8_t>(half >> 8);
    block[at + 3] = static_cast<std::uint8_t>(half);
}

// subkey holds bits 1 to 48 in its low 48 bits, bit 1 most significant.
RoundKey PackRoundKey(std::uint64_t subkey)
{
    RoundKey key;
    for (unsigned box = 0; box < 8; ++box) {
        const auto chunk = static_cast<std::uint32_t>((subkey >> (42 - 6 * box)) & 0x3Fu);
        const unsigned shift = 24 - 8 * (box / 2);
        if (box % 2 == 0) {
            key.oddBoxes |= chunk << shift;
        } else {
            key.evenBoxes |= chunk << shift;
        }
    }
    return key;
}

constexpr std::uint8_t kNotHex = 0xFF;

constexpr std::array<std::uint8_t, 256> MakeHexValues()
{
    std::array<std::uint8_t, 256> values{};
    values.fill(kNotHex);
    for (unsigned digit = 0; digit < 10; ++digit) {
        values['0' + digit] = static_cast<std::uint8_t>(digit);
    }
    for (unsigned digit = 0; digit < 6; ++digit) {
        values['A' + digit] = static_cast<std::uint8_t>(10 + digit);
        values['a' + digit] = static_cast<std::uint8_t>(10 + digit);
    }
    return values;
}

constexpr std::array<std::uint8_t, 256> kHexValues = MakeHexValues();

std::uint8_t HexValue(char c)
{
    return kHexValues[static_cast<unsigned char>(c)];
}

// Reads up to 16 hex digits into a zero-filled block, two digits per byte; an
// odd last digit makes a byte of its own. False if any character is no hex digit.
bool ReadHexBlock(std::string_view digits, Block& block)
{
    block.fill(0);
    unsigned seen = 0;
    for (std::size_t byte = 0; 2 * byte < digits.size(); ++byte) {
        const unsigned high = HexValue(digits[2 * byte]);
        if (2 * byte + 1 < digits.size()) {
            const unsigned low = HexValue(digits[2 * byte + 1]);
            seen |= high | low;
            block[byte] = static_cast<std::uint8_t>((high << 4) | low);
        } else {
            seen |= high;
            block[byte] = static_cast<std::uint8_t>(high);
        }
    }
    return (seen & 0xF0u) == 0;
}

// The key schedule of the last key text enciphered with on this thread: a
// database is written under one key.
const SubkeyTable& CachedEncipherSubkeys(std::string_view keyText)
{
    thread_local std::string key;
    thread_local std::optional<SubkeyTable> subkeys;
    if (!subkeys || key != keyText) {
        subkeys.reset();
        key.assign(keyText);
        subkeys = BuildSubkeys(FoldKeyText(keyText), Direction::Encipher);
    }
    return *subkeys;
}

// Sixteen hex digits into a block; false if any is no hex digit.
bool ReadWholeHexBlock(const char* digits, Block& block)
{
    unsigned seen = 0;
    for (std::size_t byte = 0; byte < block.size(); ++byte) {
        const unsigned high = HexValue(digits[2 * byte]);
        const unsigned low = HexValue(digits[2 * byte + 1]);
        seen |= high | low;
        block[byte] = static_cast<std::uint8_t>((high << 4) | low);
    }
    return (seen & 0xF0u) == 0;
}

std::optional<std::string> TryDecipherHexText(std::string_view hexText, std::string_view keyText)
{
    // Every call folds its own key text and builds its schedule before the first block.
    const SubkeyTable subkeys = BuildSubkeys(FoldKeyText(keyText), Direction::Decipher);
    // An empty text is one empty piece, and an empty piece is no number.
    if (hexText.empty())
        return std::nullopt;

    constexpr std::size_t kDigitsPerBlock = 16;
    const std::size_t wholeBlocks = hexText.size() / kDigitsPerBlock;
    const std::size_t blockCount = (hexText.size() + kDigitsPerBlock - 1) / kDigitsPerBlock;
    std::string plain(blockCount * 8, '\0');
    Block cipherBlock;
    for (std::size_t index = 0; index < blockCount; ++index) {
        const bool read = index < wholeBlocks ? ReadWholeHexBlock(hexText.data() + index * kDigitsPerBlock, cipherBlock)
                                              : ReadHexBlock(hexText.substr(index * kDigitsPerBlock), cipherBlock);
        if (!read)
            return std::nullopt;
        const Block plainBlock = CipherBlock(subkeys, cipherBlock);
        std::memcpy(plain.data() + index * 8, plainBlock.data(), plainBlock.size());
    }
    if (const std::size_t end = plain.find('\0'); end != std::string::npos)
        plain.resize(end);
    return plain;
}

}  // namespace

Block FoldKeyText(std::string_view keyText)
{
    Block key{};
    for (std::size_t position = 1; position <= keyText.size(); ++position) {
        auto& byte = key[position % key.size()];
        byte = static_cast<std::uint8_t>(byte + static_cast<unsigned char>(keyText[position - 1]));
    }
    return key;
}

SubkeyTable BuildSubkeys(const Block& keyBlock, Direction direction)
{
    std::array<std::uint8_t, 56> keyBits{};
    for (std::size_t entry = 0; entry < keyBits.size(); ++entry) {
        const unsigned bit = kPermutedChoice1[entry] - 1u;
        const unsigned byte = keyBlock[bit / 8];
        keyBits[entry] = static_cast<std::uint8_t>((byte >> (7 - bit % 8)) & 1u);
    }
    SubkeyTable table;
    for (std::size_t iteration = 0; iteration < kSubkeyBitSelection.size(); ++iteration) {
        std::uint64_t subkey = 0;
        for (const std::uint8_t position : kSubkeyBitSelection[iteration]) {
            subkey = (subkey << 1) | keyBits[position - 1u];
        }
        const std::size_t row = direction == Direction::Encipher ? iteration : 15 - iteration;
        table.rows[row] = PackRoundKey(subkey);
    }
    return table;
}

Block CipherBlock(const SubkeyTable& subkeys, const Block& input)
{
    std::uint32_t left = LoadHalf(input, 0);
    std::uint32_t right = LoadHalf(input, 4);
    InitialPermutation(left, right);
    left = std::rotl(left, 1);
    right = std::rotl(right, 1);
    // Two iterations per pass, so the halves trade roles instead of places.
    for (std::size_t row = 0; row < subkeys.rows.size(); row += 2) {
        left ^= CipherFunction(right, subkeys.rows[row]);
        right ^= CipherFunction(left, subkeys.rows[row + 1]);
    }
    // The block before IP^-1 is (right half, left half).
    std::uint32_t high = std::rotr(right, 1);
    std::uint32_t low = std::rotr(left, 1);
    InverseInitialPermutation(high, low);
    Block output;
    StoreHalf(output, 0, high);
    StoreHalf(output, 4, low);
    return output;
}

}  // namespace descrypt

std::string DecipherHexText(const std::string& hexText, const std::string& keyText)
{
    try {
        return descrypt::TryDecipherHexText(hexText, keyText).value_or(std::string{});
    } catch (...) {
        return {};
    }
}

std::string EncipherToHexText(const std::string& plainText, const std::string& keyText)
{
    using namespace descrypt;
    constexpr char kDigits[] = "0123456789ABCDEF";
    const SubkeyTable& subkeys = CachedEncipherSubkeys(keyText);
    const std::size_t blockCount = (plainText.size() + 7) / 8;
    std::string hex(blockCount * 16, '\0');
    char* out = hex.data();
    for (std::size_t index = 0; index < blockCount; ++index) {
        Block plainBlock{};
        const std::size_t start = index * 8;
        const std::size_t length = std::min<std::size_t>(8, plainText.size() - start);
        std::memcpy(plainBlock.data(), plainText.data() + start, length);
        for (const std::uint8_t byte : CipherBlock(subkeys, plainBlock)) {
            *out++ = kDigits[byte >> 4];
            *out++ = kDigits[byte & 0x0Fu];
        }
    }
    return hex;
}
