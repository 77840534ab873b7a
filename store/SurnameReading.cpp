#include "store/SurnameReading.h"

#include "text/HanCharacters.h"
#include "text/Romanization.h"

#include <QList>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Syllables = std::vector<std::string>;

constexpr char kCharacterBreak = ' ';
constexpr char kSyllableBreak = ',';
constexpr char kSystemBreak = '/';

// Calls each with every part of text between separators, in order.
template <typename Each>
void ForEachPart(std::string_view text, char separator, Each each)
{
    while (!text.empty()) {
        const std::size_t end = text.find(separator);
        each(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
}

Syllables Split(std::string_view syllables)
{
    Syllables parts;
    ForEachPart(syllables, ' ', [&parts](std::string_view part) { parts.emplace_back(part); });
    return parts;
}

template <typename Spell>
Syllables SpelledEach(const Syllables& syllables, Spell spell)
{
    Syllables all;
    for (const std::string& syllable : syllables)
        for (std::string& spelling : spell(syllable))
            if (std::find(all.begin(), all.end(), spelling) == all.end())
                all.push_back(std::move(spelling));
    return all;
}

// One character's syllables in each system, in TitleReadings' order.
std::vector<Syllables> CharacterSystems(std::string_view mandarin, std::string_view cantonese)
{
    const Syllables pinyin = Split(mandarin);
    const Syllables jyutping = Split(cantonese);
    Syllables spokenInCantonese = jyutping;
    for (std::string& spelling : SpelledEach(jyutping, HongKongSpellings))
        if (std::find(spokenInCantonese.begin(), spokenInCantonese.end(), spelling) == spokenInCantonese.end())
            spokenInCantonese.push_back(std::move(spelling));
    return {pinyin, SpelledEach(pinyin, WadeGilesSpellings), spokenInCantonese};
}

std::string Joined(const Syllables& syllables)
{
    std::string text;
    for (const std::string& s : syllables)
        text += (text.empty() ? "" : std::string(1, kSyllableBreak)) + s;
    return text;
}

// Marks in next the places of the key that one syllable takes it to from
// the places in reached; whether it took it anywhere. A pinyin syllable may
// be cut short (the key holds a first part of it): to its first letter, or to
// any part that is no syllable of its own, so that a whole syllable is taken
// as itself ("chen" is not "cheng" cut short, "li" not "lin").
bool Step(std::string_view syllable, std::string_view key, const std::vector<char>& reached, std::vector<char>& next,
          bool partSyllables)
{
    bool any = false;
    for (std::size_t at = 0; at < key.size(); ++at) {
        if (!reached[at])
            continue;
        const std::string_view rest = key.substr(at);
        std::size_t same = 0;
        while (same < syllable.size() && same < rest.size() && syllable[same] == rest[same])
            ++same;
        for (std::size_t length = partSyllables ? 1 : syllable.size(); length <= same && length > 0; ++length) {
            if (length == 1 || length == syllable.size() || !IsMandarinSyllable(rest.substr(0, length))) {
                next[at + length] = 1;
                any = true;
            }
        }
    }
    return any;
}

// Whether the key spells the first characters that one system's part of
// TitleReadings gives, a character after the other.
bool SpellsFirstCharacters(std::string_view system, std::string_view key, bool partSyllables)
{
    std::vector<char> reached(key.size() + 1, 0);
    std::vector<char> next(key.size() + 1, 0);
    reached.at(0) = 1;  // at(): GCC 12 at -O2 cannot tell that reached is never empty (-Wnull-dereference)
    bool spelled = false;
    bool stuck = false;
    ForEachPart(system, kCharacterBreak, [&](std::string_view character) {
        if (spelled || stuck)
            return;
        std::fill(next.begin(), next.end(), 0);
        bool any = false;
        ForEachPart(character, kSyllableBreak,
                    [&](std::string_view syllable) { any = Step(syllable, key, reached, next, partSyllables) || any; });
        spelled = next[key.size()] != 0;
        stuck = !any;
        reached.swap(next);
    });
    return spelled;
}

// What a Latin term may hold beside its letters, left out of its key: tone
// marks and Wade-Giles' breve (combining, once decomposed), tone digits after
// a letter, Wade-Giles' aspiration mark, and hyphens between syllables.
bool IsLeftOutOfKey(char16_t u, bool atStart)
{
    const bool mark = u >= 0x0300 && u <= 0x036F;
    const bool toneDigit = u >= u'1' && u <= u'6' && !atStart;
    const bool apostrophe = u == u'\'' || u == u'\u2019' || u == u'\u2018' || u == u'\u02BC';
    return mark || toneDigit || apostrophe || u == u'-';
}

}  // namespace

QString TitleReadings(const QString& title)
{
    std::vector<std::string> systems(3);
    bool first = true;
    for (const char32_t c : title.toUcs4()) {
        const std::string_view mandarin = MandarinSyllables(c);
        if (mandarin.empty())
            continue;
        const std::vector<Syllables> spelled = CharacterSystems(mandarin, CantoneseSyllables(c));
        for (std::size_t s = 0; s < systems.size(); ++s) {
            if (!first)
                systems[s] += kCharacterBreak;
            systems[s] += Joined(spelled[s]);
        }
        first = false;
    }
    if (first)
        return {};
    return QString::fromLatin1(systems[0] + kSystemBreak + systems[1] + kSystemBreak + systems[2]);
}

bool ReadsAs(std::string_view readings, std::string_view key)
{
    if (key.empty())
        return false;
    bool read = false;
    bool pinyin = true;  // the first system
    ForEachPart(readings, kSystemBreak, [&](std::string_view system) {
        read = read || SpellsFirstCharacters(system, key, pinyin);
        pinyin = false;
    });
    return read;
}

QString ReadingKey(const QString& term)
{
    const QString decomposed = term.normalized(QString::NormalizationForm_D);
    QString key;
    key.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        const char16_t u = c.unicode();
        const bool afterU = !key.isEmpty() && key.back() == u'u';
        if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z'))
            key += c.toLower();
        else if ((u == 0x0308 || u == u':') && afterU)
            key.back() = u'v';
        else if (!IsLeftOutOfKey(u, key.isEmpty()))
            return {};
    }
    return key.isEmpty() ? QString() : key;
}
