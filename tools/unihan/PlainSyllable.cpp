/*
 * Reduces the readings of a Unihan field to plain ASCII syllables. ReadingsOf cuts the field into
 * tokens, strips what is not a reading and passes each reading to PlainSyllable, which decodes it
 * with NextCodePoint and keeps, replaces or drops one code point at a time. An unknown letter
 * throws through both, so no partial list comes back.
 */
#include "PlainSyllable.h"

#include <algorithm>
#include <stdexcept>

namespace unihan {

namespace {

// The toned and accented letters of Unihan's pinyin, each with the letter the
// search keeps: the vowels with the four tone marks, ü in all its tones, ê,
// and the syllabic nasals' tones (ḿ, ń, ň, ǹ).
struct ToneLetter {
    char32_t letter;
    char plain;
};
// Lower case only: a capital letter is not found here and makes PlainSyllable throw.
constexpr ToneLetter kToneLetters[] = {
    {U'ā', 'a'}, {U'á', 'a'}, {U'ǎ', 'a'}, {U'à', 'a'}, {U'ē', 'e'}, {U'é', 'e'}, {U'ě', 'e'}, {U'è', 'e'},
    {U'ê', 'e'}, {U'ế', 'e'}, {U'ề', 'e'}, {U'ī', 'i'}, {U'í', 'i'}, {U'ǐ', 'i'}, {U'ì', 'i'}, {U'ō', 'o'},
    {U'ó', 'o'}, {U'ǒ', 'o'}, {U'ò', 'o'}, {U'ū', 'u'}, {U'ú', 'u'}, {U'ǔ', 'u'}, {U'ù', 'u'}, {U'ü', 'v'},
    {U'ǖ', 'v'}, {U'ǘ', 'v'}, {U'ǚ', 'v'}, {U'ǜ', 'v'}, {U'ḿ', 'm'}, {U'ń', 'n'}, {U'ň', 'n'}, {U'ǹ', 'n'},
};

}  // namespace

// i must be below text.size(), as the first byte is read unchecked. For ǘ, bytes C7 98, the lead
// gives one extra byte and the bits 7; 7 * 64 + 0x18 is 0x1D8.
char32_t NextCodePoint(std::string_view text, std::size_t& i)
{
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80)
        return lead;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    // The mask keeps the lead's payload: 0x1F, 0x0F or 0x07 for one, two or three extra bytes.
    char32_t point = lead & (0x3F >> extra);
    for (int k = 0; k < extra && i < text.size(); ++k)
        point = (point << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    return point;
}

std::string PlainSyllable(std::string_view reading)
{
    std::string plain;
    for (std::size_t i = 0; i < reading.size();) {
        const char32_t c = NextCodePoint(reading, i);
        // Other digits are no tones, so they reach the table lookup and throw.
        const bool tone = (c >= U'1' && c <= U'6') || (c >= 0x0300 && c <= 0x036F);  // Cantonese, or combining
        if (c >= U'a' && c <= U'z') {
            plain += static_cast<char>(c);
        } else if (c == 0x0308 && !plain.empty() && plain.back() == 'u') {
            // A u with a combining diaeresis is ü, so the u already written turns into v. This has
            // to come before the tone test, whose range also covers the diaeresis and would drop
            // it. A tone mark between the two changes nothing, since it adds nothing to plain.
            plain.back() = 'v';
        } else if (!tone) {
            const auto* known = std::find_if(std::begin(kToneLetters), std::end(kToneLetters),
                                             [c](const ToneLetter& t) { return t.letter == c; });
            if (known == std::end(kToneLetters))
                throw std::runtime_error("unknown letter U+" + std::to_string(static_cast<unsigned>(c))
                                         + " in the reading \"" + std::string(reading) + "\"");
            plain += known->plain;
        }
    }
    return plain;
}

std::vector<std::string> ReadingsOf(std::string_view value)
{
    std::vector<std::string> readings;
    auto add = [&](std::string_view reading) {
        std::string plain = PlainSyllable(reading);
        // Compared after the tones are gone, so "dū dú" gives a single "du", in the place of the
        // first.
        if (!plain.empty() && std::find(readings.begin(), readings.end(), plain) == readings.end())
            readings.push_back(std::move(plain));
    };
    while (!value.empty()) {
        const std::size_t space = value.find(' ');
        std::string_view token = value.substr(0, space);
        value = space == std::string_view::npos ? std::string_view() : value.substr(space + 1);
        token = token.substr(0, token.find('('));  // kHanyuPinlu's frequency
        if (const std::size_t colon = token.rfind(':'); colon != std::string_view::npos)
            token.remove_prefix(colon + 1);  // a dictionary's page and entry
        // Commas are split only after the prefix is cut, so one standing before the colon is never
        // taken to part two readings. "10093.130:xī,lǔ" arrives here as "xī,lǔ" and adds "xi",
        // then "lu".
        while (!token.empty()) {
            const std::size_t comma = token.find(',');
            add(token.substr(0, comma));
            token = comma == std::string_view::npos ? std::string_view() : token.substr(comma + 1);
        }
    }
    return readings;
}

}  // namespace unihan
