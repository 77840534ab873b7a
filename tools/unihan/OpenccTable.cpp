#include "OpenccTable.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace opencc {

namespace {

// The code points of UTF-8 text; throws on a malformed sequence.
std::vector<char32_t> CodePoints(std::string_view text)
{
    std::vector<char32_t> points;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || at + length > text.size())
            throw std::runtime_error("not UTF-8");
        char32_t point = length == 1 ? lead : lead & (0x7Fu >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[at + k]);
            if ((next & 0xC0) != 0x80)
                throw std::runtime_error("not UTF-8");
            point = (point << 6) | (next & 0x3F);
        }
        points.push_back(point);
        at += length;
    }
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
        try {
            const std::vector<char32_t> from = CodePoints(std::string_view(line).substr(0, tab));
            Entry entry{from.empty() ? U'\0' : from.front(), {}};
            std::string_view rest = std::string_view(line).substr(tab + 1);
            while (!rest.empty()) {
                const std::size_t space = rest.find(' ');
                const std::vector<char32_t> to = CodePoints(rest.substr(0, space));
                if (to.size() == 1)
                    entry.to.push_back(to.front());
                rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
            }
            if (from.size() == 1 && !entry.to.empty())
                entries.push_back(std::move(entry));
        } catch (const std::runtime_error& error) {
            throw std::runtime_error("line " + std::to_string(number) + ": " + error.what());
        }
    }
    return entries;
}

}  // namespace opencc
