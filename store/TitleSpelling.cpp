#include "store/TitleSpelling.h"

#include "text/HanCharacters.h"
#include "text/Romanization.h"
#include "text/SpellingRules.h"
#include "text/SurnameSpellings.h"

#include <QList>

#include <algorithm>
#include <string_view>

namespace {

using Syllable = TitleSpelling::Syllable;
using Syllables = std::vector<Syllable>;

void AddOnce(Syllables& syllables, std::string text, bool rare, SpellingSystems systems)
{
    const auto same =
        std::find_if(syllables.begin(), syllables.end(), [&text](const Syllable& s) { return s.text == text; });
    if (same == syllables.end()) {
        syllables.push_back({std::move(text), rare, systems});
    } else {
        same->rare = same->rare && rare;
        same->systems |= systems;
    }
}

// A character's pinyin, today's readings first, then the rare ones.
Syllables Pinyin(char32_t c)
{
    const SpellingSystems pinyin = SystemBit(SpellingSystem::Pinyin);
    Syllables syllables;
    spelling::ForEachWord(MandarinSyllables(c),
                          [&](std::string_view s) { AddOnce(syllables, std::string(s), false, pinyin); });
    spelling::ForEachWord(RareMandarinSyllables(c),
                          [&](std::string_view s) { AddOnce(syllables, std::string(s), true, pinyin); });
    return syllables;
}

// Spellings made from each pinyin syllable by a system's rules.
template <std::vector<std::string> (*Spell)(std::string_view), SpellingSystem system>
Syllables FromPinyin(char32_t c)
{
    Syllables syllables;
    for (const Syllable& pinyin : Pinyin(c))
        for (std::string& spelling : Spell(pinyin.text))
            AddOnce(syllables, std::move(spelling), pinyin.rare, SystemBit(system));
    return syllables;
}

Syllables Jyutping(char32_t c)
{
    Syllables syllables;
    spelling::ForEachWord(CantoneseSyllables(c), [&](std::string_view s) {
        AddOnce(syllables, std::string(s), false, SystemBit(SpellingSystem::Jyutping));
    });
    return syllables;
}

// Hong Kong's spellings: by the rules from Jyutping, and the surnames' own.
Syllables HongKong(char32_t c)
{
    Syllables syllables;
    for (const Syllable& s : Jyutping(c))
        for (std::string& spelling : HongKongSpellings(s.text))
            AddOnce(syllables, std::move(spelling), false, SystemBit(SpellingSystem::HongKong));
    for (Spelling& spelling : HongKongSurnameSpellings(c))
        AddOnce(syllables, std::move(spelling.text), false, spelling.systems);
    return syllables;
}

// Spellings a table gives a character whole.
template <std::vector<Spelling> (*Spell)(char32_t)>
Syllables Tabled(char32_t c)
{
    Syllables syllables;
    for (Spelling& spelling : Spell(c))
        AddOnce(syllables, std::move(spelling.text), false, spelling.systems);
    return syllables;
}

// The systems a title is spelled in, one at a time.
struct System {
    Syllables (*spell)(char32_t);
    bool cutShort;  // a syllable may be cut short
};
constexpr System kSystems[] = {
    {Pinyin, true},
    {FromPinyin<PassportPinyinSpellings, SpellingSystem::PassportPinyin>, false},
    {FromPinyin<WadeGilesSpellings, SpellingSystem::WadeGiles>, false},
    {FromPinyin<TongyongSpellings, SpellingSystem::Tongyong>, false},
    {Jyutping, false},
    {HongKong, false},
    {Tabled<KoreanSpellings>, false},
    {Tabled<VietnameseSpellings>, false},
    {Tabled<SingaporeMalaysiaSpellings>, false},
};

SpellingFit Worse(SpellingFit a, SpellingFit b)
{
    return std::max(a, b);
}

// The systems a spelling of several characters shares; where the
// characters have none in common (Hokkien for one, Teochew for the next),
// those of any.
SpellingSystems Shared(SpellingSystems before, SpellingSystems now)
{
    if (before == 0)
        return now;
    return (before & now) != 0 ? (before & now) : (before | now);
}

// The places of the key that the characters spelled so far reach, each with
// the best way there.
class KeyPlaces {
public:
    struct Way {
        SpellingFit fit = SpellingFit::None;
        std::string spelled;
        SpellingSystems systems = 0;
    };

    explicit KeyPlaces(std::size_t keySize) : ways_(keySize + 1) {}

    // at() rather than []: GCC 12 at -O2 cannot tell the places are never
    // none and warns of a null dereference.
    void Reach(std::size_t at, Way way)
    {
        if (Way& there = ways_.at(at); way.fit < there.fit)
            there = std::move(way);
    }
    const Way& At(std::size_t at) const { return ways_.at(at); }
    std::size_t End() const { return ways_.size() - 1; }
    bool Empty() const
    {
        return std::all_of(ways_.begin(), ways_.end(), [](const Way& w) { return w.fit == SpellingFit::None; });
    }

private:
    std::vector<Way> ways_;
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
KeyPlaces Step(const TitleSpelling::Character& character, const Syllables& syllables, bool cutShort, QStringView key,
               const KeyPlaces& reached)
{
    KeyPlaces next(reached.End());
    const QString own = QString::fromUcs4(&character.folded, 1);
    for (std::size_t at = 0; at < reached.End(); ++at) {
        const KeyPlaces::Way& before = reached.At(at);
        if (before.fit == SpellingFit::None)
            continue;
        const QStringView rest = key.mid(static_cast<qsizetype>(at));
        // A Han character of the term stands for itself.
        if (rest.startsWith(own))
            next.Reach(at + static_cast<std::size_t>(own.size()),
                       {before.fit, before.spelled + own.toStdString(), before.systems});
        for (const Syllable& syllable : syllables) {
            const std::size_t same = SameStart(syllable.text, rest);
            if (same == 0)
                continue;
            const SpellingFit reading = syllable.rare ? SpellingFit::Rare : SpellingFit::Whole;
            const KeyPlaces::Way way{Worse(before.fit, reading), before.spelled + syllable.text,
                                     Shared(before.systems, syllable.systems)};
            if (same == syllable.text.size())
                next.Reach(at + same, way);
            if (cutShort)
                for (std::size_t length = 1; length <= same && length < syllable.text.size(); ++length)
                    next.Reach(at + length, {Worse(way.fit, SpellingFit::Part), way.spelled, way.systems});
        }
    }
    return next;
}

// The systems made from pinyin by rules spell most syllables as pinyin does:
// naming them all beside it would tell the reader nothing.
constexpr SpellingSystems kFromPinyin = SystemBit(SpellingSystem::Pinyin) | SystemBit(SpellingSystem::PassportPinyin)
                                        | SystemBit(SpellingSystem::WadeGiles) | SystemBit(SpellingSystem::Tongyong);

bool BothFromPinyin(const SpellingMatch& a, const SpellingMatch& b)
{
    return (a.systems & kFromPinyin) != 0 && (b.systems & kFromPinyin) != 0;
}

bool Better(const SpellingMatch& a, const SpellingMatch& b)
{
    return a.fit != b.fit ? a.fit < b.fit : a.wholeTitle && !b.wholeTitle;
}

}  // namespace

TitleSpelling::TitleSpelling(const QString& title)
{
    std::u32string read;
    for (const char32_t c : title.toUcs4()) {
        Character character{SimplifiedCharacter(c), {}};
        bool any = false;
        for (const System& system : kSystems) {
            character.bySystem.push_back(system.spell(c));
            any = any || !character.bySystem.back().empty();
        }
        if (any) {
            characters_.push_back(std::move(character));
            read += c;
        }
    }
    compounds_ = CompoundSurnameSpellings(read);
}

SpellingMatch TitleSpelling::Match(const QString& key) const
{
    SpellingMatch best;
    if (key.isEmpty())
        return best;
    for (const CompoundSpelling& compound : compounds_)
        if (key == QLatin1String(compound.text.data(), static_cast<qsizetype>(compound.text.size())))
            best = {SpellingFit::Whole, compound.characters == characters_.size(), compound.text, compound.systems};
    for (std::size_t s = 0; s < std::size(kSystems); ++s) {
        KeyPlaces reached(static_cast<std::size_t>(key.size()));
        reached.Reach(0, {SpellingFit::Whole, {}, 0});
        for (std::size_t k = 0; k < characters_.size() && !reached.Empty(); ++k) {
            reached = Step(characters_[k], characters_[k].bySystem[s], kSystems[s].cutShort, key, reached);
            const KeyPlaces::Way& end = reached.At(reached.End());
            const SpellingMatch here{end.fit, k + 1 == characters_.size(), end.spelled, end.systems};
            if (here.fit == SpellingFit::None)
                continue;
            if (Better(here, best))
                best = here;
            else if (!Better(best, here) && here.spelled == best.spelled && !BothFromPinyin(best, here))
                best.systems |= here.systems;  // spelled so in more systems than one
        }
    }
    return best;
}

QString SpellingNote(const SpellingMatch& match)
{
    if (match.fit == SpellingFit::None)
        return {};
    QString spelled = QString::fromStdString(match.spelled);
    if (!spelled.isEmpty())
        spelled[0] = spelled[0].toUpper();
    const std::string label = SpellingLabel(match.systems);
    return label.empty() ? spelled : spelled + QStringLiteral(" · ") + QString::fromStdString(label);
}
