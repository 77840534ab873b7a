#pragma once
// Shared by the cipher tests: the known-answer vectors and hex helpers.

#include <string>
#include <string_view>
#include <vector>

#include "store/DESCryptInternals.h"

namespace destest {

struct KnownAnswer {
    std::string table;
    descrypt::Block key;
    descrypt::Block plaintext;
    descrypt::Block ciphertext;
};

// The rows of tests/fixtures/des/sp800-17.csv; empty if the file cannot be read.
std::vector<KnownAnswer> LoadKnownAnswers();

descrypt::Block BlockFromHex(std::string_view sixteenDigits);
std::string HexOf(const descrypt::Block& block);

// The bytes of a block as a byte string.
std::string BytesOf(const descrypt::Block& block);

// A key text that folds into exactly this key block: bytes 1 to 7, then byte 0.
std::string KeyTextFor(const descrypt::Block& keyBlock);

}  // namespace destest
