/*
 * Reads a conversion table line by line into entries of one code point and its replacements. A
 * line without a tab throws, while an entry that is not one character to one character is dropped
 * without a word, so the result can be shorter than the table. Blank lines are skipped but still
 * counted, which keeps the number in the error true to the file.
 */
#include "OpenccTable.h"

#include "PlainSyllable.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace opencc {

namespace {

std::vector<char32_t> CodePoints(std::string_view text)
{
    std::vector<char32_t> points;
    for (std::size_t at = 0; at < text.size();)
        points.push_back(unihan::NextCodePoint(text, at));
    return points;
}

}  // namespace

std::vector<Entry> ReadCharacterTable(std::istream& in)
{
    std::vector<Entry> entries;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty())
            continue;
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos)
            throw std::runtime_error("line " + std::to_string(number) + " is no entry: " + line);
        const std::vector<char32_t> from = CodePoints(std::string_view(line).substr(0, tab));
        // The zero only fills the field when nothing stands before the tab; the size check below
        // drops such an entry.
        Entry entry{from.empty() ? U'\0' : from.front(), {}};
        std::string_view rest = std::string_view(line).substr(tab + 1);
        while (!rest.empty()) {
            const std::size_t space = rest.find(' ');
            const std::vector<char32_t> to = CodePoints(rest.substr(0, space));
            // Longer replacements, and the empty one between two spaces, are passed over; the rest
            // keep their order.
            if (to.size() == 1)
                entry.to.push_back(to.front());
            rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
        }
        if (from.size() == 1 && !entry.to.empty())
            entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace opencc
