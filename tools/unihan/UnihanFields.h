#pragma once
// The lines of a Unihan data file (Unihan_Readings.txt, Unihan_Variants.txt):
// "U+4E50<TAB>kMandarin<TAB>lè", comments and blank lines skipped.

#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace unihan {

struct Field {
    char32_t character;
    std::string_view name;   // "kMandarin"
    std::string_view value;  // as it stands in the file
};

// Calls each for every field line; a line that is neither a field, a comment
// nor blank throws std::runtime_error naming its number.
void ForEachField(std::istream& in, const std::function<void(const Field&)>& each);

// "U+4E50" as its code point; nothing for anything else.
std::optional<char32_t> CodePoint(std::string_view text);

// "U+7740 U+8457<kFenn" as {0x7740, 0x8457}: the code points of a variants
// field, their sources dropped.
std::vector<char32_t> CodePoints(std::string_view value);

}  // namespace unihan
