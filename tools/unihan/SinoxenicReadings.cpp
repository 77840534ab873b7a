/*
 * Turns the Korean and Vietnamese fields into lists of plain readings and merges such lists across
 * the forms of a character. ReadSinoxenicField picks the converter by field name, EachReading
 * applies it to each part between spaces, and AddOnce keeps the first of equal results. Both
 * converters throw on text they cannot take, which ends the reading of the field before its list
 * is assigned.
 */
#include "SinoxenicReadings.h"

#include "PlainSyllable.h"

#include <algorithm>
#include <stdexcept>

namespace unihan {

namespace {

// Each Vietnamese vowel and đ with every marked form of it, lower and upper
// case: the letters of Vietnamese's alphabet and its five tone marks.
struct MarkedLetters {
    char plain;
    std::u32string_view forms;
};
// Each form must be a single code point, because the lookup searches for one char32_t. Letters
// written with combining marks need no entry: the base letter is kept and the marks are skipped.
constexpr MarkedLetters kVietnameseLetters[] = {
    {'a', U"àáảãạăằắẳẵặâầấẩẫậÀÁẢÃẠĂẰẮẲẴẶÂẦẤẨẪẬ"},
    {'e', U"èéẻẽẹêềếểễệÈÉẺẼẸÊỀẾỂỄỆ"},
    {'i', U"ìíỉĩịÌÍỈĨỊ"},
    {'o', U"òóỏõọôồốổỗộơờớởỡợÒÓỎÕỌÔỒỐỔỖỘƠỜỚỞỠỢ"},
    {'u', U"ùúủũụưừứửữựÙÚỦŨỤƯỪỨỬỮỰ"},
    {'y', U"ỳýỷỹỵỲÝỶỸỴ"},
    {'d', U"đĐ"},
};

void AddOnce(std::vector<std::string>& all, std::string reading)
{
    if (!reading.empty() && std::find(all.begin(), all.end(), reading) == all.end())
        all.push_back(std::move(reading));
}

// Two spaces in a row hand plain an empty part: HangulSyllable throws on it, while
// VietnameseSyllable returns an empty string that AddOnce leaves out.
template <typename Plain>
std::vector<std::string> EachReading(std::string_view value, Plain plain)
{
    std::vector<std::string> readings;
    while (!value.empty()) {
        const std::size_t space = value.find(' ');
        AddOnce(readings, plain(value.substr(0, space)));
        value = space == std::string_view::npos ? std::string_view() : value.substr(space + 1);
    }
    return readings;
}

}  // namespace

bool IsSinoxenicField(std::string_view name)
{
    return name == "kHangul" || name == "kVietnamese";
}

// Replaces the list the field belongs to and leaves the other alone; a field of another name
// changes nothing.
void ReadSinoxenicField(const Field& field, SinoxenicReadings& readings)
{
    if (field.name == "kHangul")
        readings.hangul = EachReading(field.value, HangulSyllable);
    else if (field.name == "kVietnamese")
        readings.vietnamese = EachReading(field.value, VietnameseSyllable);
}

std::string HangulSyllable(std::string_view reading)
{
    const std::string_view syllable = reading.substr(0, reading.find(':'));
    std::size_t end = 0;
    // The empty case is caught first because NextCodePoint reads a byte without checking; the zero
    // then fails the range test below.
    const char32_t c = syllable.empty() ? 0 : NextCodePoint(syllable, end);
    // AC00 to D7A3 are the precomposed syllables. For "려:0N" the three bytes before the colon
    // decode to U+B824 and end is 3, the full size; a second syllable would leave end short of it.
    if (c < 0xAC00 || c > 0xD7A3 || end != syllable.size())
        throw std::runtime_error("the Hangul reading \"" + std::string(reading) + "\" is not one Hangul syllable");
    return std::string(syllable);
}

std::string VietnameseSyllable(std::string_view reading)
{
    std::string plain;
    for (std::size_t i = 0; i < reading.size();) {
        const char32_t c = NextCodePoint(reading, i);
        if (c >= U'a' && c <= U'z') {
            plain += static_cast<char>(c);
        } else if (c >= U'A' && c <= U'Z') {
            plain += static_cast<char>(c - U'A' + U'a');
        } else if (c < 0x0300 || c > 0x036F) {  // a combining mark is left out
            const auto* known =
                std::find_if(std::begin(kVietnameseLetters), std::end(kVietnameseLetters),
                             [c](const MarkedLetters& l) { return l.forms.find(c) != std::u32string_view::npos; });
            if (known == std::end(kVietnameseLetters))
                throw std::runtime_error("unknown letter U+" + std::to_string(static_cast<unsigned>(c))
                                         + " in the Vietnamese reading \"" + std::string(reading) + "\"");
            plain += known->plain;
        }
    }
    return plain;
}

// The order of forms decides the order of the result: {려} followed by {여, 려} gives 려, 여. The
// pointers are followed unchecked, so none may be null.
std::vector<std::string> MergedReadings(const std::vector<const SinoxenicReadings*>& forms, SinoxenicField field)
{
    std::vector<std::string> all;
    for (const SinoxenicReadings* form : forms)
        for (const std::string& reading : form->*field)
            AddOnce(all, reading);
    return all;
}

}  // namespace unihan
