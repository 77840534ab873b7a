#pragma once
// The building blocks of the content cipher, for tests and benchmarks. The
// program itself uses only Unit_DESCrypt.h.

#include <array>
#include <cstdint>
#include <string_view>

namespace descrypt {

// Eight bytes; byte 0 holds bits 1 to 8 (FIPS 46-3 numbering), bit 1 most significant.
using Block = std::array<std::uint8_t, 8>;

enum class Direction { Encipher, Decipher };

// The 48-bit subkey of one iteration, cut into the eight 6-bit S-box inputs and
// packed one per byte, high byte first, the way the round function reads them.
struct RoundKey {
    std::uint32_t oddBoxes = 0;   // S-boxes 1, 3, 5, 7
    std::uint32_t evenBoxes = 0;  // S-boxes 2, 4, 6, 8
    bool operator==(const RoundKey&) const = default;
};

// Row r is the subkey that iteration r of CipherBlock uses.
struct SubkeyTable {
    std::array<RoundKey, 16> rows{};
    bool operator==(const SubkeyTable&) const = default;
};

// Adds character i (1-based) of the key text into byte i mod 8, wrapping at 256.
Block FoldKeyText(std::string_view keyText);

// The key schedule: enciphering order puts subkey K_r in row r, deciphering
// order puts K_(17-r) there. Parity bits (bit 0 of each byte) are never read.
SubkeyTable BuildSubkeys(const Block& keyBlock, Direction direction);

// One DES block through iterations 1 to 16 with rows 1 to 16 of the table.
Block CipherBlock(const SubkeyTable& subkeys, const Block& input);

}  // namespace descrypt
