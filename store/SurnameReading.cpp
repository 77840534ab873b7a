#include "SurnameReading.h"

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

Syllables Split(std::string_view syllables)
{
    Syllables parts;
    while (!syllables.empty()) {
        const std::size_t space = syllables.find(' ');
        parts.emplace_back(syllables.substr(0, space));
        syllables = space == std::string_view::npos ? std::string_view() : syllables.substr(space + 1);
    }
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

// Steps through one system's characters: which places of the key can be
// reached after each, starting from its first letter. Pinyin syllables may
// be cut short (the key holds a first part of them): to their first letter,
// or to any part that is no syllable of its own, so that a whole syllable is
// taken as itself ("chen" is not "cheng" cut short, "li" not "lin").
bool SpellsFirstCharacters(std::string_view system, std::string_view key, bool partSyllables)
{
    std::vector<char> reached(key.size() + 1, 0);
    std::vector<char> next(key.size() + 1, 0);
    reached[0] = 1;
    while (!system.empty()) {
        const std::size_t end = system.find(kCharacterBreak);
        std::string_view character = system.substr(0, end);
        system = end == std::string_view::npos ? std::string_view() : system.substr(end + 1);
        std::fill(next.begin(), next.end(), 0);
        bool any = false;
        while (!character.empty()) {
            const std::size_t comma = character.find(kSyllableBreak);
            const std::string_view syllable = character.substr(0, comma);
            character = comma == std::string_view::npos ? std::string_view() : character.substr(comma + 1);
            for (std::size_t at = 0; at < key.size(); ++at) {
                if (!reached[at])
                    continue;
                const std::string_view rest = key.substr(at);
                std::size_t same = 0;
                while (same < syllable.size() && same < rest.size() && syllable[same] == rest[same])
                    ++same;
                if (partSyllables) {
                    for (std::size_t length = 1; length <= same; ++length) {
                        if (length == 1 || length == syllable.size() || !IsMandarinSyllable(rest.substr(0, length))) {
                            next[at + length] = 1;
                            any = true;
                        }
                    }
                } else if (same == syllable.size() && same > 0) {
                    next[at + same] = 1;
                    any = true;
                }
            }
        }
        if (next[key.size()])
            return true;
        if (!any)
            return false;
        reached.swap(next);
    }
    return false;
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
    for (bool pinyin = true; !readings.empty(); pinyin = false) {
        const std::size_t end = readings.find(kSystemBreak);
        if (SpellsFirstCharacters(readings.substr(0, end), key, pinyin))
            return true;
        readings = end == std::string_view::npos ? std::string_view() : readings.substr(end + 1);
    }
    return false;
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
