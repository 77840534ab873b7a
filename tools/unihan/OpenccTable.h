#pragma once
// OpenCC's per-character conversion tables (TSCharacters, STCharacters), in
// the text form its opencc_dict writes: "鍾<TAB>钟 锺", the usual form first.
// Only entries of one character to one character are kept: the search folds
// a character at a time.

#include <istream>
#include <utility>
#include <vector>

namespace opencc {

struct Entry {
    char32_t from;
    std::vector<char32_t> to;  // the usual form first
};

// Throws std::runtime_error naming the line that is no entry.
std::vector<Entry> ReadCharacterTable(std::istream& in);

}  // namespace opencc
