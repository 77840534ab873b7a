#include "store/TitleSpelling.h"

#include "store/SearchFolding.h"
#include "text/HanCharacters.h"
#include "text/Romanization.h"

#include <QList>

#include <algorithm>
#include <string_view>

namespace {

using Syllable = TitleSpelling::Syllable;
using Syllables = std::vector<Syllable>;

// Calls each with every syllable of a space-separated list.
template <typename Each>
void ForEachSyllable(std::string_view list, Each each)
{
    while (!list.empty()) {
        const std::size_t end = list.find(' ');
        each(list.substr(0, end));
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
    }
}

void AddOnce(Syllables& syllables, std::string text, bool rare)
{
    const auto same =
        std::find_if(syllables.begin(), syllables.end(), [&text](const Syllable& s) { return s.text == text; });
    if (same == syllables.end())
        syllables.push_back({std::move(text), rare});
    else
        same->rare = same->rare && rare;
}

// A character's pinyin, today's readings first, then the rare ones.
Syllables Pinyin(char32_t c)
{
    Syllables syllables;
    ForEachSyllable(MandarinSyllables(c), [&](std::string_view s) { AddOnce(syllables, std::string(s), false); });
    ForEachSyllable(RareMandarinSyllables(c), [&](std::string_view s) { AddOnce(syllables, std::string(s), true); });
    return syllables;
}

Syllables WadeGiles(char32_t c)
{
    Syllables syllables;
    for (const Syllable& pinyin : Pinyin(c))
        for (std::string& spelling : WadeGilesSpellings(pinyin.text))
            AddOnce(syllables, std::move(spelling), pinyin.rare);
    return syllables;
}

// Jyutping, and each syllable as Hong Kong writes it.
Syllables Cantonese(char32_t c)
{
    Syllables syllables;
    ForEachSyllable(CantoneseSyllables(c), [&](std::string_view s) { AddOnce(syllables, std::string(s), false); });
    const Syllables jyutping = syllables;
    for (const Syllable& s : jyutping)
        for (std::string& spelling : HongKongSpellings(s.text))
            AddOnce(syllables, std::move(spelling), false);
    return syllables;
}

// The systems a title is spelled in, one at a time.
struct SpellingSystem {
    Syllables (*spell)(char32_t);
    bool cutShort;  // a syllable may be cut short
};
constexpr SpellingSystem kSystems[] = {
    {Pinyin, true},
    {WadeGiles, false},
    {Cantonese, false},
};

SpellingFit Worse(SpellingFit a, SpellingFit b)
{
    return std::max(a, b);
}

// The places of the key that the characters spelled so far reach, each with
// the best fit that reaches it.
class KeyPlaces {
public:
    explicit KeyPlaces(std::size_t keySize) : fits_(keySize + 1, SpellingFit::None) {}

    void Reach(std::size_t at, SpellingFit fit) { fits_[at] = std::min(fits_[at], fit); }
    SpellingFit FitAt(std::size_t at) const { return fits_[at]; }
    std::size_t End() const { return fits_.size() - 1; }
    bool Empty() const
    {
        return std::all_of(fits_.begin(), fits_.end(), [](SpellingFit f) { return f == SpellingFit::None; });
    }

private:
    std::vector<SpellingFit> fits_;
};

// How many letters of syllable stand at the start of rest.
std::size_t SameStart(const std::string& syllable, QStringView rest)
{
    std::size_t same = 0;
    while (same < syllable.size() && same < static_cast<std::size_t>(rest.size())
           && rest[static_cast<qsizetype>(same)] == QLatin1Char(syllable[same]))
        ++same;
    return same;
}

// The places of key that one more character takes it to from those reached.
KeyPlaces Step(const TitleSpelling::Character& character, const std::vector<Syllable>& syllables, bool cutShort,
               QStringView key, const KeyPlaces& reached)
{
    KeyPlaces next(reached.End());
    for (std::size_t at = 0; at < reached.End(); ++at) {
        const SpellingFit before = reached.FitAt(at);
        if (before == SpellingFit::None)
            continue;
        const QStringView rest = key.mid(static_cast<qsizetype>(at));
        // A Han character of the term stands for itself (a surrogate pair, two places).
        const QString own = QString::fromUcs4(&character.folded, 1);
        if (rest.startsWith(own))
            next.Reach(at + static_cast<std::size_t>(own.size()), before);
        for (const Syllable& syllable : syllables) {
            const std::size_t same = SameStart(syllable.text, rest);
            const SpellingFit reading = syllable.rare ? SpellingFit::Rare : SpellingFit::Whole;
            if (same == syllable.text.size())
                next.Reach(at + same, Worse(before, reading));
            if (cutShort)
                for (std::size_t length = 1; length <= same && length < syllable.text.size(); ++length)
                    next.Reach(at + length, Worse(before, Worse(reading, SpellingFit::Part)));
        }
    }
    return next;
}

bool Better(const SpellingMatch& a, const SpellingMatch& b)
{
    return a.fit != b.fit ? a.fit < b.fit : a.wholeTitle && !b.wholeTitle;
}

}  // namespace

TitleSpelling::TitleSpelling(const QString& title)
{
    for (const char32_t c : title.toUcs4()) {
        Character character{FoldedForSearch(QString::fromUcs4(&c, 1)).toUcs4().value(0, c), {}};
        bool any = false;
        for (const SpellingSystem& system : kSystems) {
            character.bySystem.push_back(system.spell(c));
            any = any || !character.bySystem.back().empty();
        }
        if (any)
            characters_.push_back(std::move(character));
    }
}

SpellingMatch TitleSpelling::Match(const QString& key) const
{
    SpellingMatch best;
    if (key.isEmpty())
        return best;
    for (std::size_t s = 0; s < std::size(kSystems); ++s) {
        KeyPlaces reached(static_cast<std::size_t>(key.size()));
        reached.Reach(0, SpellingFit::Whole);
        for (std::size_t k = 0; k < characters_.size() && !reached.Empty(); ++k) {
            reached = Step(characters_[k], characters_[k].bySystem[s], kSystems[s].cutShort, key, reached);
            const SpellingMatch here{reached.FitAt(reached.End()), k + 1 == characters_.size()};
            if (here.fit != SpellingFit::None && Better(here, best))
                best = here;
        }
    }
    return best;
}
