#pragma once
// One fuzz input through the search's own rules: the folding, the titles'
// readings and spellings, and where the hits stand in a text. Shared by the
// fuzzer and the regression test.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzbody {

// Input layout: byte 0 gives the keyword's length in UTF-16 units (mod 32,
// cut to what is there), then the keyword and the text, both as UTF-16 code
// units in the machine's order, any of them lone surrogates. Returns the
// broken invariant, or an empty string when all hold.
std::string CheckSearchInput(const std::uint8_t* data, std::size_t size);

}  // namespace fuzzbody
