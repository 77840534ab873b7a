/*
 * Splits the lines of a Unihan file into character, name and value, and reads code points written
 * as U+ and hex digits. ForEachField is strict and throws on a malformed line, whereas CodePoints
 * passes over whatever CodePoint cannot read.
 */
#include "UnihanFields.h"

#include <charconv>
#include <stdexcept>

namespace unihan {

std::optional<char32_t> CodePoint(std::string_view text)
{
    // "U+" and four to six digits make six to eight characters.
    if (text.size() < 6 || text.size() > 8 || text.substr(0, 2) != "U+")
        return std::nullopt;
    unsigned value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + 2, end, value, 16);
    // Parsing has to use up the whole text: "U+4E5G" stops at the G and gives nothing.
    if (error != std::errc() || stop != end || value > 0x10FFFF)
        return std::nullopt;
    return static_cast<char32_t>(value);
}

std::vector<char32_t> CodePoints(std::string_view value)
{
    std::vector<char32_t> points;
    while (!value.empty()) {
        const std::size_t space = value.find(' ');
        std::string_view token = value.substr(0, space);
        token = token.substr(0, token.find('<'));
        // Dropping other tokens matters, as the variants reader calls this on a field's value
        // before it looks at the name.
        if (const std::optional<char32_t> point = CodePoint(token))
            points.push_back(*point);
        value = space == std::string_view::npos ? std::string_view() : value.substr(space + 1);
    }
    return points;
}

void ForEachField(std::istream& in, const std::function<void(const Field&)>& each)
{
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.front() == '#')
            continue;
        const std::string_view text(line);
        const std::size_t tab1 = text.find('\t');
        // Without a first tab the second is npos too, so one test below covers both.
        const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : text.find('\t', tab1 + 1);
        const std::optional<char32_t> character = CodePoint(text.substr(0, tab1));
        if (tab2 == std::string_view::npos || !character)
            throw std::runtime_error("line " + std::to_string(number) + " is not a Unihan field");
        // The name and value are views into line, which the next round overwrites; each must copy
        // what it wants to keep.
        each({*character, text.substr(tab1 + 1, tab2 - tab1 - 1), text.substr(tab2 + 1)});
    }
}

}  // namespace unihan
