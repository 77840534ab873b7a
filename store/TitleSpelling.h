#pragma once
// How a Latin search term finds a title by the way its surname is said or
// spelled: the term (as SpellingKey gives it) spells the title's first
// characters, one syllable each, in one system at a time:
//   - pinyin, by any reading Unihan gives each character (乐 yue or le); a
//     syllable may be cut short anywhere ("ouyang", "ouya", "oy" for 欧阳);
//   - pinyin's ü as the mainland's passports write it (吕 "lyu");
//   - Wade-Giles as Taiwan's passports write it ("chang" 张, "hsu" 许), and
//     Taiwan's Tongyong pinyin ("jhang" 张);
//   - Cantonese, in Jyutping or as Hong Kong writes it ("can", "chan" 陈);
//   - Korean ("kim" 金), Vietnamese ("nguyen" 阮), and the spellings of
//     Singapore and Malaysia ("tan" 陈, "lim" 林);
// or a whole spelling of a surname of several characters ("seto" 司徒);
// all but pinyin in whole syllables. A Han character in the term stands for
// itself (欧yang, 司ma). How well it fits says how the search ranks it.

#include "text/SpellingSystems.h"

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
    std::string spelled;      // the syllables the term spells, whole: "ouyang" for "ouya"
    SpellingSystems systems = 0;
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
        SpellingSystems systems;
    };
    struct Character {
        char32_t folded;
        std::vector<std::vector<Syllable>> bySystem;  // in the order of the systems' list
    };

private:
    std::vector<Character> characters_;
    std::vector<CompoundSpelling> compounds_;
};

// Why a title is listed for a spelling: "Tan · 闽南语、潮州话（新加坡、马来西亚）",
// "Chen · 普通话". Empty for no match.
QString SpellingNote(const SpellingMatch& match);
