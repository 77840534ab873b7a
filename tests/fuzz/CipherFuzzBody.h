#pragma once
// One fuzz input through the content cipher and the code page 936 conversions
// on both sides of it. Shared by the fuzzer and the regression test.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzbody {

// Input layout: byte 0 gives the key length (mod 16, cut to what is there),
// then the key text, then the hex text. Returns the broken invariant, or an
// empty string when all hold.
std::string CheckCipherInput(const std::uint8_t* data, std::size_t size);

}  // namespace fuzzbody
