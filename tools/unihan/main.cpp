// kelvaro-unihan: the search's character data, read from Unicode's Unihan
// database at build time into a C++ table (text/HanData.h):
//   kelvaro-unihan Unihan_Readings.txt Unihan_Variants.txt OUT.cpp
// Every Mandarin reading a character has (kMandarin, kHanyuPinlu, kTGHZ2013,
// kXHC1983, kHanyuPinyin, in that order, each once), its Cantonese readings
// (kCantonese, Jyutping), and the one simplified form it folds to
// (kSimplifiedVariant); its Korean and Vietnamese readings (kHangul,
// kVietnamese), those of its traditional forms first.

#include "PlainSyllable.h"
#include "SinoxenicReadings.h"
#include "UnihanFields.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Syllables = std::vector<std::string>;

constexpr std::array<std::string_view, 5> kMandarinFields = {"kMandarin", "kHanyuPinlu", "kTGHZ2013", "kXHC1983",
                                                             "kHanyuPinyin"};

struct Character {
    std::array<Syllables, kMandarinFields.size()> mandarinByField;
    Syllables cantonese;
    std::vector<char32_t> simplified;
    std::vector<char32_t> traditional;
    unihan::SinoxenicReadings sinoxenic;

    Syllables mandarin() const
    {
        Syllables all;
        for (const Syllables& field : mandarinByField)
            for (const std::string& s : field)
                if (std::find(all.begin(), all.end(), s) == all.end())
                    all.push_back(s);
        return all;
    }
};

using Characters = std::map<char32_t, Character>;

std::ifstream OpenInput(const char* path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error(std::string("cannot read ") + path);
    return in;
}

void ReadReadings(const char* path, Characters& characters)
{
    std::ifstream in = OpenInput(path);
    unihan::ForEachField(in, [&](const unihan::Field& field) {
        if (unihan::IsSinoxenicField(field.name)) {
            unihan::ReadSinoxenicField(field, characters[field.character].sinoxenic);
            return;
        }
        if (field.name == "kCantonese") {
            characters[field.character].cantonese = unihan::ReadingsOf(field.value);
            return;
        }
        for (std::size_t k = 0; k < kMandarinFields.size(); ++k)
            if (field.name == kMandarinFields[k])
                characters[field.character].mandarinByField[k] = unihan::ReadingsOf(field.value);
    });
}

void ReadVariants(const char* path, Characters& characters)
{
    std::ifstream in = OpenInput(path);
    unihan::ForEachField(in, [&](const unihan::Field& field) {
        if (field.name == "kSimplifiedVariant")
            characters[field.character].simplified = unihan::CodePoints(field.value);
        else if (field.name == "kTraditionalVariant")
            characters[field.character].traditional = unihan::CodePoints(field.value);
    });
}

bool SameWidth(char32_t a, char32_t b)
{
    return (a > 0xFFFF) == (b > 0xFFFF);  // one UTF-16 unit each, or two each
}

// The one simplified form a character folds to: itself where it is one of its
// own simplified forms (著 stays 著), else the first; only one of the same
// UTF-16 width, so that folding keeps every place in a text.
char32_t FoldOf(const Characters& characters, char32_t c)
{
    for (int step = 0; step < 4; ++step) {  // 4: more than any chain in the data
        const auto found = characters.find(c);
        if (found == characters.end() || found->second.simplified.empty())
            return c;
        const std::vector<char32_t>& forms = found->second.simplified;
        if (std::find(forms.begin(), forms.end(), c) != forms.end() || !SameWidth(c, forms.front()))
            return c;
        c = forms.front();
    }
    return c;
}

// A character's own readings, or where it has none, those of its simplified
// form and then of its traditional forms (Unihan gives some only to one form).
template <typename Readings>
Syllables InheritedReadings(const Characters& characters, char32_t c, Readings readings)
{
    const Character& own = characters.at(c);
    Syllables result = readings(own);
    std::vector<char32_t> relatives = {FoldOf(characters, c)};
    relatives.insert(relatives.end(), own.traditional.begin(), own.traditional.end());
    for (const char32_t relative : relatives) {
        if (!result.empty())
            break;
        if (const auto found = characters.find(relative); found != characters.end())
            result = readings(found->second);
    }
    return result;
}

// Korean and Vietnamese read the traditional forms: a simplified character
// takes their readings first, then its own.
Syllables SinoxenicOf(const Characters& characters, char32_t c, Syllables unihan::SinoxenicReadings::*field)
{
    std::vector<const unihan::SinoxenicReadings*> forms;
    for (const char32_t form : characters.at(c).traditional)
        if (const auto found = characters.find(form); form != c && found != characters.end())
            forms.push_back(&found->second.sinoxenic);
    forms.push_back(&characters.at(c).sinoxenic);
    return unihan::MergedReadings(forms, field);
}

std::string Joined(const Syllables& syllables)
{
    std::string text;
    for (const std::string& s : syllables)
        text += (text.empty() ? "" : " ") + s;
    return text;
}

class SyllableBlob {
public:
    SyllableBlob() { offsets_[""] = 0; }
    std::size_t offsetOf(const std::string& text)
    {
        const auto [place, added] = offsets_.emplace(text, size_);
        if (added)
            size_ += text.size() + 1;
        return place->second;
    }
    void write(std::ostream& out) const
    {
        std::map<std::size_t, const std::string*> ordered;
        for (const auto& [text, offset] : offsets_)
            ordered[offset] = &text;
        out << "extern const char kSyllables[] =\n";
        for (const auto& [offset, text] : ordered)
            out << "    \"" << *text << "\\0\"\n";
        out << "    ;\n";
    }

private:
    std::map<std::string, std::size_t> offsets_;
    std::size_t size_ = 1;
};

// Every Mandarin syllable the data holds, sorted, each once.
void WriteSyllableList(const Characters& characters, std::ostream& out)
{
    std::set<std::string> syllables;
    for (const auto& [c, data] : characters)
        for (const std::string& s : data.mandarin())
            syllables.insert(s);
    out << "extern constinit const std::string_view kMandarinSyllables[] = {\n";
    for (const std::string& s : syllables)
        out << "    \"" << s << "\",\n";
    out << "};\nextern const std::size_t kMandarinSyllableCount = " << syllables.size() << ";\n";
}

void WriteTable(const Characters& characters, std::ostream& out)
{
    out << "// Generated by kelvaro-unihan from Unicode's Unihan database. Do not edit.\n"
           "// clang-format off\n"
           "#include \"text/HanData.h\"\n\nnamespace han_data {\n\n";
    out << "extern const Fold kFolds[] = {\n";
    std::size_t folds = 0;
    for (const auto& [c, data] : characters)
        if (const char32_t to = FoldOf(characters, c); to != c) {
            out << "    {0x" << std::hex << static_cast<unsigned>(c) << ", 0x" << static_cast<unsigned>(to) << std::dec
                << "},\n";
            ++folds;
        }
    out << "};\nextern const std::size_t kFoldCount = " << folds << ";\n\n";

    SyllableBlob blob;
    std::string rows;
    std::size_t count = 0;
    for (const auto& [c, data] : characters) {
        const Syllables mandarin = InheritedReadings(characters, c, [](const Character& d) { return d.mandarin(); });
        const Syllables cantonese = InheritedReadings(characters, c, [](const Character& d) { return d.cantonese; });
        const Syllables hangul = SinoxenicOf(characters, c, &unihan::SinoxenicReadings::hangul);
        const Syllables vietnamese = SinoxenicOf(characters, c, &unihan::SinoxenicReadings::vietnamese);
        if (mandarin.empty() && cantonese.empty() && hangul.empty() && vietnamese.empty())
            continue;
        char row[120];
        std::snprintf(row, sizeof row, "    {0x%x, %zu, %zu, %zu, %zu},\n", static_cast<unsigned>(c),
                      blob.offsetOf(Joined(mandarin)), blob.offsetOf(Joined(cantonese)), blob.offsetOf(Joined(hangul)),
                      blob.offsetOf(Joined(vietnamese)));
        rows += row;
        ++count;
    }
    blob.write(out);
    out << "\nextern const Readings kReadings[] = {\n" << rows << "};\n";
    out << "extern const std::size_t kReadingCount = " << count << ";\n\n";
    WriteSyllableList(characters, out);
    out << "\n}  // namespace han_data\n";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fputs("usage: kelvaro-unihan Unihan_Readings.txt Unihan_Variants.txt OUT.cpp\n", stderr);
        return 2;
    }
    try {
        Characters characters;
        ReadReadings(argv[1], characters);
        ReadVariants(argv[2], characters);
        std::ofstream out(argv[3]);
        WriteTable(characters, out);
        out.close();
        if (!out)
            throw std::runtime_error(std::string("cannot write ") + argv[3]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kelvaro-unihan: %s\n", error.what());
        return 1;
    }
    return 0;
}
