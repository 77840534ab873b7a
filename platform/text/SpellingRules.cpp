/*
 * Turns syllables and surnames into their spellings by looking them up in tables of rules. Spelled
 * prefers a rule for the whole syllable, and otherwise splits off the longest initial and joins
 * each of its forms to each form of the final. The surname functions compare whole names or the
 * start of a title, and merge equal results by uniting their system bits. Forms are views into the
 * tables' text until they are copied into the results.
 */
#include "text/SpellingRules.h"

#include "text/HanCharacters.h"

#include <algorithm>

namespace spelling {

namespace {

enum class Match { Prefix, Whole };

// Compares whole words, so "z" is not found in "zh ch"; an empty initial matches no word of a list
// kept to single spaces.
bool Names(std::string_view words, std::string_view word)
{
    bool named = false;
    ForEachWord(words, [&](std::string_view w) { named = named || w == word; });
    return named;
}

bool Fits(std::string_view from, std::string_view text, Match match)
{
    // substr stops at the end of a short text, so "z" tested against "zh" simply compares unequal.
    return match == Match::Whole ? text == from : text.substr(0, from.size()) == from;
}

// The rule of the longest from that fits text (after the initial, for a
// final); among equals, one that names the initial before one for any.
const Rule* LongestMatch(std::span<const Rule> rules, std::string_view text, Match match, std::string_view initial = {})
{
    const Rule* best = nullptr;
    for (const Rule& rule : rules) {
        if (!Fits(rule.from, text, match) || (!rule.after.empty() && !Names(rule.after, initial)))
            continue;
        // For a prefix, "zhang" fits both "zh" and "z", and length picks "zh" whatever the table's
        // order. For a whole match all fitting rules are equally long, so only narrower can
        // replace the first one found.
        const bool longer = !best || rule.from.size() > best->from.size();
        const bool narrower =
            best && rule.from.size() == best->from.size() && best->after.empty() && !rule.after.empty();
        if (longer || narrower)
            best = &rule;
    }
    return best;
}

std::vector<std::string_view> Forms(std::string_view to)
{
    std::vector<std::string_view> forms;
    ForEachWord(to, [&forms](std::string_view form) { forms.push_back(form); });
    return forms;
}

// The longest initial that text begins with, and its forms; none, and the one
// empty form, where it begins with none.
std::pair<std::string_view, std::vector<std::string_view>> InitialOf(const RuleSystem& system, std::string_view text)
{
    std::string_view plain;
    ForEachWord(system.initialsAsTheyStand, [&](std::string_view initial) {
        if (initial.size() > plain.size() && Fits(initial, text, Match::Prefix))
            plain = initial;
    });
    const Rule* rule = LongestMatch(system.initials, text, Match::Prefix);
    // The longer initial wins and a rule wins a tie. In Wade-Giles "chen" has plain "ch" against
    // the rule for "c", so it keeps "ch" and does not become "ts" with "hen"; "zhang" ties on "zh"
    // and takes the rule's "ch".
    if (rule && rule->from.size() >= plain.size())
        return {rule->from, Forms(rule->to)};
    // With no initial this still holds one empty form; an empty list would leave Spelled's loop
    // nothing to join to the final of "an".
    return {plain, {plain}};
}

void AddOnce(std::vector<std::string>& spellings, std::string spelling)
{
    if (std::find(spellings.begin(), spellings.end(), spelling) == spellings.end())
        spellings.push_back(std::move(spelling));
}

}  // namespace

std::vector<std::string> Spelled(const RuleSystem& system, std::string_view syllable)
{
    std::vector<std::string> spellings;
    // A whole-syllable rule settles the result and the parts are not tried: Wade-Giles "yan" gives
    // "yen", where y and an would give "yan".
    if (const Rule* whole = LongestMatch(system.syllables, syllable, Match::Whole)) {
        for (const std::string_view form : Forms(whole->to))
            AddOnce(spellings, std::string(form));
        return spellings;
    }
    const auto [initial, initialForms] = InitialOf(system, syllable);
    const std::string_view final = syllable.substr(initial.size());
    // Hong Kong's "ng" and "m" are initials too and would end here, which is why they have
    // whole-syllable rules.
    if (final.empty())
        return {};
    const Rule* finalRule = LongestMatch(system.finals, final, Match::Whole, initial);
    if (!finalRule && !system.finalsAsTheyStand)
        return {};
    const std::vector<std::string_view> finalForms = finalRule ? Forms(finalRule->to) : std::vector{final};
    // Jyutping "zau" has the forms ch, ts and au, ow, giving chau, chow, tsau, tsow in that order.
    for (const std::string_view i : initialForms)
        for (const std::string_view f : finalForms)
            AddOnce(spellings, std::string(i) + std::string(f));
    return spellings;
}

void AddSpelling(std::vector<Spelling>& spellings, Spelling spelling)
{
    const auto same =
        std::find_if(spellings.begin(), spellings.end(), [&](const Spelling& s) { return s.text == spelling.text; });
    // A repeated text keeps its first place and only gains systems, so "tan" from a Hokkien and a
    // Teochew row stays one entry.
    if (same != spellings.end())
        same->systems |= spelling.systems;
    else
        spellings.push_back(std::move(spelling));
}

std::vector<Spelling> SurnameSpellings(std::span<const Rule> rows, std::string_view surname)
{
    std::vector<Spelling> spellings;
    for (const Rule& row : rows)
        if (row.from == surname)
            for (const std::string_view form : Forms(row.to))
                AddSpelling(spellings, {std::string(form), row.systems});
    return spellings;
}

void AddCompounds(std::span<const Rule> rows, std::u32string_view title, std::vector<CompoundSpelling>& compounds)
{
    std::string folded;
    std::vector<std::size_t> ends;  // the UTF-8 length after each character
    // No more than four characters are folded, so a longer surname in the rows cannot match.
    for (const char32_t c : title.substr(0, 4)) {
        folded += Utf8(SimplifiedCharacter(c));
        ends.push_back(folded.size());
    }
    for (const Rule& row : rows) {
        const auto end = std::find(ends.begin(), ends.end(), row.from.size());
        // The surname's byte length must fall on a character boundary of the title. With
        // three-byte characters ends is 3, 6, 9, 12: a six-byte surname lands on the second entry
        // and counts two characters, while a match on the first is a single character and is
        // skipped.
        if (end == ends.begin() || end == ends.end() || folded.substr(0, row.from.size()) != row.from)
            continue;
        const auto characters = static_cast<std::size_t>(end - ends.begin()) + 1;
        for (const std::string_view form : Forms(row.to)) {
            CompoundSpelling compound{characters, std::string(form), row.systems};
            // The character count is compared too, since the same text may cover a different
            // length of the title.
            const auto same = std::find_if(compounds.begin(), compounds.end(), [&](const CompoundSpelling& c) {
                return c.characters == compound.characters && c.text == compound.text;
            });
            if (same != compounds.end())
                same->systems |= compound.systems;
            else
                compounds.push_back(std::move(compound));
        }
    }
}

std::string Utf8(char32_t c)
{
    std::string text;
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // 陈, U+9648, takes this branch: its top four bits give E9, the next six 99 and the last
        // six 88.
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
    return text;
}

}  // namespace spelling
