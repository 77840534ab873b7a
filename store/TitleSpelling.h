#pragma once
// How a Latin search term finds a title by the way its surname is said: the
// term (as SpellingKey gives it) spells the title's first characters, one
// syllable each, in one spelling system:
//   - pinyin, by any reading Unihan gives each character (乐 yue or le); a
//     syllable may be cut short anywhere ("ouyang", "ouya", "oy" for 欧阳);
//   - Wade-Giles as Taiwan's passports write it: "chang" 张, "hsu" 许;
//   - Cantonese, in Jyutping or as Hong Kong writes it: "can" or "chan" 陈;
// the last two in whole syllables. A Han character in the term stands for
// itself (欧yang, 司ma). How well it fits says how the search ranks it.

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

// How well a term spells a title, best first.
enum class SpellingFit : std::uint8_t {
    Whole,  // whole syllables, each a reading of today
    Part,   // some syllable cut short
    Rare,   // some reading only the historical dictionary or another form of the character has
    None,
};

struct SpellingMatch {
    SpellingFit fit = SpellingFit::None;
    bool wholeTitle = false;  // the term spells every character of the title, not only the first
    friend bool operator==(const SpellingMatch&, const SpellingMatch&) = default;
};

// A title's characters with their syllables in each system, made once per
// title. Characters without a reading (not Han, white space) are left out.
class TitleSpelling {
public:
    explicit TitleSpelling(const QString& title);

    // How well key spells the title; fit None where it does not.
    SpellingMatch Match(const QString& key) const;

    struct Syllable {
        std::string text;  // lower-case ASCII
        bool rare;
    };
    struct Character {
        char32_t folded;
        std::vector<std::vector<Syllable>> bySystem;  // in SpellingSystems() order
    };

private:
    std::vector<Character> characters_;
};
