#pragma once
// The character table that kelvaro-unihan generates from Unicode's Unihan
// database and OpenCC's per-character tables at build time. Read it through HanCharacters.h.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace han_data {

// A character and the member of its group of forms (traditional,
// simplified, variant) that it folds to, both of the same UTF-16 width;
// sorted by from.
struct Fold {
    char32_t from;
    char32_t to;
};

// A character's readings as offsets into kSyllables, each a zero-terminated
// run of syllables apart by single spaces (offset 0: none). Sorted by
// character.
struct Readings {
    char32_t character;
    std::uint32_t mandarin;    // today's, in pinyin, lower case, no tones, ü as "v"
    std::uint32_t rare;        // as mandarin: only the historical dictionary's, or another form's
    std::uint32_t cantonese;   // Jyutping, no tones
    std::uint32_t hangul;      // Hangul syllables (UTF-8), another form's first
    std::uint32_t vietnamese;  // Sino-Vietnamese, lower case, without marks
};

extern const Fold kFolds[];
extern const std::size_t kFoldCount;
extern const char kSyllables[];
extern const Readings kReadings[];
extern const std::size_t kReadingCount;
// Every syllable that stands among the Mandarin readings, sorted; constant
// data, as the rest, with nothing to run at start.
extern const std::string_view kMandarinSyllables[];
extern const std::size_t kMandarinSyllableCount;

}  // namespace han_data
