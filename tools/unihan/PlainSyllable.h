#pragma once
// A reading as the search compares it: lower-case ASCII letters only, tones
// dropped (marks or digits), ü as "v".

#include <string>
#include <string_view>
#include <vector>

namespace unihan {

// "lǘ" -> "lv", "ê̄" -> "e", "ḿ" -> "m", "lok6" -> "lok". Throws
// std::runtime_error for a letter it does not know, so that a change in the
// data's spelling stops the build instead of dropping readings.
std::string PlainSyllable(std::string_view reading);

// The readings of a Mandarin or Cantonese field, in the order they stand,
// each once: "10093.130:xī,lǔ 74609.020:lǔ,xī" -> {"xi", "lu"}; "dōu(5680)
// dū(93)" -> {"dou", "du"}; "lè yuè" -> {"le", "yue"}.
std::vector<std::string> ReadingsOf(std::string_view value);

// The next code point of UTF-8 text at i, moving i past it.
char32_t NextCodePoint(std::string_view text, std::size_t& i);

}  // namespace unihan
