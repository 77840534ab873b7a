#pragma once
// The record content cipher: DES (FIPS 46-3) in electronic codebook mode over
// hexadecimal text, with the 8-byte key folded out of a short key text.

#include <string>

// Deciphers stored content: hexadecimal digits (either case) of whole or partial
// 8-byte blocks. Returns the plain bytes up to the first zero byte, or an empty
// string on any error. Never throws.
std::string DecipherHexText(const std::string& hexText, const std::string& keyText);

// The inverse, for producers of stored content: pads the plain bytes with zero
// bytes to whole blocks and returns the cipher text as upper-case hex digits.
std::string EncipherToHexText(const std::string& plainText, const std::string& keyText);
