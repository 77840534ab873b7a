#include "text/HanCharacters.h"

#include "text/HanData.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

std::span<const han_data::Fold> Folds()
{
    return {han_data::kFolds, han_data::kFoldCount};
}

// Text is folded a character at a time over every shown text, so the Basic
// Multilingual Plane is looked up in one step, from a table made at the first
// fold; the rest of the planes by a search of the sorted folds.
const std::array<char16_t, 0x10000>& BmpFolds()
{
    static const auto table = [] {
        std::array<char16_t, 0x10000> folds{};
        for (std::size_t c = 0; c < folds.size(); ++c)
            folds[c] = static_cast<char16_t>(c);
        for (const han_data::Fold& fold : Folds())
            if (fold.from <= 0xFFFF)
                folds[fold.from] = static_cast<char16_t>(fold.to);
        return folds;
    }();
    return table;
}

const han_data::Readings* ReadingsOf(char32_t c)
{
    const std::span<const han_data::Readings> all(han_data::kReadings, han_data::kReadingCount);
    const auto found = std::lower_bound(all.begin(), all.end(), c,
                                        [](const han_data::Readings& r, char32_t key) { return r.character < key; });
    return found != all.end() && found->character == c ? &*found : nullptr;
}

// One of a character's lists of syllables, as its offset into kSyllables.
using SyllableField = std::uint32_t han_data::Readings::*;

std::string_view SyllablesOf(char32_t c, SyllableField field)
{
    const han_data::Readings* readings = ReadingsOf(c);
    return readings ? std::string_view(han_data::kSyllables + readings->*field) : std::string_view();
}

}  // namespace

char32_t SimplifiedCharacter(char32_t c)
{
    if (c <= 0xFFFF)
        return BmpFolds()[c];
    const std::span<const han_data::Fold> folds = Folds();
    const auto found = std::lower_bound(folds.begin(), folds.end(), c,
                                        [](const han_data::Fold& f, char32_t key) { return f.from < key; });
    return found != folds.end() && found->from == c ? found->to : c;
}

std::string_view MandarinSyllables(char32_t c)
{
    return SyllablesOf(c, &han_data::Readings::mandarin);
}

std::string_view RareMandarinSyllables(char32_t c)
{
    return SyllablesOf(c, &han_data::Readings::rare);
}

std::string_view CantoneseSyllables(char32_t c)
{
    return SyllablesOf(c, &han_data::Readings::cantonese);
}

std::string_view HangulSyllables(char32_t c)
{
    return SyllablesOf(c, &han_data::Readings::hangul);
}

std::string_view VietnameseSyllables(char32_t c)
{
    return SyllablesOf(c, &han_data::Readings::vietnamese);
}

bool IsMandarinSyllable(std::string_view text)
{
    const std::span<const std::string_view> all(han_data::kMandarinSyllables, han_data::kMandarinSyllableCount);
    return std::binary_search(all.begin(), all.end(), text);
}
