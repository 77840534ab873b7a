#pragma once
// The one reader of every spelling system's tables: the rules that spell a
// syllable from its initial and final (Wade-Giles, Tongyong, Hong Kong ...),
// and the tables of surnames and the spellings they are written in (Korean
// passports, Vietnam, Singapore and Malaysia ...).

#include "text/SpellingSystems.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace spelling {

// A part of a syllable, a whole syllable or a surname (UTF-8, simplified),
// and the forms it is written in.
struct Rule {
    std::string_view from;
    std::string_view to;  // its forms, apart by single spaces
    // For a final: the initials it follows, apart by spaces; any where empty.
    // The braces keep GCC's -Wmissing-field-initializers quiet for the rows
    // that leave it and the systems out.
    // NOLINTNEXTLINE(readability-redundant-member-init)
    std::string_view after{};
    SpellingSystems systems{};  // for a surname: the systems that spell it so
};

// A system that spells a syllable part by part: whole syllables it writes
// otherwise first, else its initial and its final. Of each, the longest part
// that a rule names applies.
struct RuleSystem {
    std::span<const Rule> syllables;
    std::span<const Rule> initials;        // those written otherwise
    std::string_view initialsAsTheyStand;  // those written as they stand, apart by spaces
    std::span<const Rule> finals;
    bool finalsAsTheyStand;  // a final no rule names: as it stands, or no syllable of the system
};

// Every spelling of syllable in the system, each once, in the rules' order;
// empty for what is no syllable of it (nothing, or an initial alone).
std::vector<std::string> Spelled(const RuleSystem& system, std::string_view syllable);

// Every spelling that the rows give surname (all rows whose from is it), each
// once with every system that writes it so, in the rows' order.
std::vector<Spelling> SurnameSpellings(std::span<const Rule> rows, std::string_view surname);

// Adds the rows' surnames of two characters or more that begin title (each
// character folded to its simplified form) to compounds.
void AddCompounds(std::span<const Rule> rows, std::u32string_view title, std::vector<CompoundSpelling>& compounds);

// c in UTF-8.
std::string Utf8(char32_t c);

// Adds spelling to spellings, or its systems to the one of the same text.
void AddSpelling(std::vector<Spelling>& spellings, Spelling spelling);

// Calls each with every part of text between single spaces.
template <typename Each>
void ForEachWord(std::string_view text, Each each)
{
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        each(text.substr(0, space));
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    }
}

}  // namespace spelling
