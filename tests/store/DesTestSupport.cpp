/*
 * Turns the hex fields of the known-answer table into cipher blocks, and blocks back into hex, raw
 * bytes or key text. LoadKnownAnswers reads the file named by KELVARO_DES_VECTORS and passes three
 * fields of each row through BlockFromHex.
 */
#include "DesTestSupport.h"

#include <cstdint>
#include <fstream>
#include <sstream>

namespace destest {

descrypt::Block BlockFromHex(std::string_view sixteenDigits)
{
    descrypt::Block block{};
    // Byte i comes from digits 2i and 2i + 1. Short input leaves the remaining bytes zero, surplus
    // characters are ignored, and a pair that does not begin as a number makes stoul throw.
    for (std::size_t i = 0; i < block.size() && 2 * i + 1 < sixteenDigits.size(); ++i) {
        block[i] = static_cast<std::uint8_t>(std::stoul(std::string(sixteenDigits.substr(2 * i, 2)), nullptr, 16));
    }
    return block;
}

std::string HexOf(const descrypt::Block& block)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (const std::uint8_t byte : block) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    return hex;
}

std::string BytesOf(const descrypt::Block& block)
{
    return std::string(reinterpret_cast<const char*>(block.data()), block.size());
}

std::string KeyTextFor(const descrypt::Block& keyBlock)
{
    std::string text;
    // Counting from 1 to the block size makes the remainder wrap to 0 on the last step, which puts
    // byte 0 at the end.
    for (std::size_t i = 1; i <= keyBlock.size(); ++i) {
        text += static_cast<char>(keyBlock[i % keyBlock.size()]);
    }
    return text;
}

std::vector<KnownAnswer> LoadKnownAnswers()
{
    std::vector<KnownAnswer> rows;
    std::ifstream file(KELVARO_DES_VECTORS);
    std::string line;
    std::getline(file, line);  // column names
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string table;
        std::string key;
        std::string plaintext;
        std::string ciphertext;
        // A row with fewer than four fields is dropped without a message.
        if (std::getline(fields, table, ',') && std::getline(fields, key, ',') && std::getline(fields, plaintext, ',')
            && std::getline(fields, ciphertext)) {
            rows.push_back({table, BlockFromHex(key), BlockFromHex(plaintext), BlockFromHex(ciphertext)});
        }
    }
    return rows;
}

}  // namespace destest
