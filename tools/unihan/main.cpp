// kelvaro-unihan: the search's character data, read from Unicode's Unihan
// database and OpenCC's per-character tables at build time into a C++ table
// (text/HanData.h):
//   kelvaro-unihan Unihan_Readings.txt Unihan_Variants.txt TSCharacters.txt STCharacters.txt OUT.cpp
// Every Mandarin reading a character has (kMandarin, kHanyuPinlu, kTGHZ2013,
// kXHC1983, in that order, each once; then those only kHanyuPinyin, the
// historical dictionary, gives, and those of its other forms, as rare ones),
// its Cantonese readings (kCantonese, Jyutping), and the one member of its
// group of forms (Unihan's kSimplifiedVariant and kTraditionalVariant,
// OpenCC's TSCharacters and STCharacters) that it folds to; its Korean and
// Vietnamese readings (kHangul, kVietnamese), its other forms' first.

#include "OpenccTable.h"
#include "PlainSyllable.h"
#include "SinoxenicReadings.h"
#include "UnihanFields.h"
#include "VariantGroups.h"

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

// The fields of today's readings, the usual first; kHanyuPinyin, the
// historical dictionary's, last and apart.
constexpr std::array<std::string_view, 4> kModernFields = {"kMandarin", "kHanyuPinlu", "kTGHZ2013", "kXHC1983"};
constexpr std::string_view kHistoricalField = "kHanyuPinyin";
// kHanyuPinlu's readings are those of a dictionary of word frequency: a
// character it reads is one in everyday use.
constexpr std::size_t kFrequencyField = 1;
static_assert(kModernFields[kFrequencyField] == "kHanyuPinlu");

void AddOnce(Syllables& to, const Syllables& from)
{
    for (const std::string& s : from)
        if (std::find(to.begin(), to.end(), s) == to.end())
            to.push_back(s);
}

Syllables Without(const Syllables& syllables, const Syllables& taken)
{
    Syllables rest;
    for (const std::string& s : syllables)
        if (std::find(taken.begin(), taken.end(), s) == taken.end())
            rest.push_back(s);
    return rest;
}

struct Character {
    std::array<Syllables, kModernFields.size()> modernByField;
    Syllables historical;
    Syllables cantonese;
    unihan::SinoxenicReadings sinoxenic;

    Syllables modern() const
    {
        Syllables all;
        for (const Syllables& field : modernByField)
            AddOnce(all, field);
        return all;
    }
    Syllables mandarin() const
    {
        Syllables all = modern();
        AddOnce(all, historical);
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
        } else if (field.name == "kCantonese") {
            characters[field.character].cantonese = unihan::ReadingsOf(field.value);
        } else if (field.name == kHistoricalField) {
            characters[field.character].historical = unihan::ReadingsOf(field.value);
        } else {
            for (std::size_t k = 0; k < kModernFields.size(); ++k)
                if (field.name == kModernFields[k])
                    characters[field.character].modernByField[k] = unihan::ReadingsOf(field.value);
        }
    });
}

// Votes for the form a group folds to: OpenCC's usual simplified form
// weighs most, then Unihan's first simplified form.
constexpr int kOpenccVote = 2;
constexpr int kUnihanVote = 1;

void ReadUnihanVariants(const char* path, VariantGroups& groups)
{
    std::ifstream in = OpenInput(path);
    unihan::ForEachField(in, [&](const unihan::Field& field) {
        const std::vector<char32_t> forms = unihan::CodePoints(field.value);
        if (field.name == "kSimplifiedVariant") {
            for (std::size_t k = 0; k < forms.size(); ++k)
                groups.Join(field.character, forms[k], k == 0 ? kUnihanVote : 0);
            if (std::find(forms.begin(), forms.end(), field.character) != forms.end())
                groups.MarkSimplified(field.character);
        } else if (field.name == "kTraditionalVariant") {
            for (const char32_t form : forms)
                groups.Join(form, field.character, 0);
        }
    });
}

// Returns how many entries the table held.
std::size_t ReadOpenccTable(const char* path, bool toSimplified, VariantGroups& groups)
{
    std::ifstream in = OpenInput(path);
    const std::vector<opencc::Entry> entries = opencc::ReadCharacterTable(in);
    for (const opencc::Entry& entry : entries) {
        if (!toSimplified)
            groups.MarkSimplified(entry.from);
        for (std::size_t k = 0; k < entry.to.size(); ++k) {
            if (toSimplified)
                groups.Join(entry.from, entry.to[k], k == 0 ? kOpenccVote : 0);
            else
                groups.Join(entry.to[k], entry.from, 0);
        }
    }
    return entries.size();
}

struct Readings {
    Syllables mandarin;  // today's
    Syllables rare;      // only in the historical dictionary, or only of another form
    Syllables cantonese;
};

// A character's readings, and its whole group's: today's readings of another
// form count as today's where the character has none of its own (Unihan
// gives some only to one form), else as rare.
Readings ReadingsOf(const Characters& characters, const VariantGroups& groups, char32_t c)
{
    Readings readings;
    if (const auto own = characters.find(c); own != characters.end()) {
        readings.mandarin = own->second.modern();
        readings.rare = own->second.historical;
        readings.cantonese = own->second.cantonese;
    }
    Syllables others;
    for (const char32_t form : groups.Members(c)) {
        const auto found = characters.find(form);
        if (form == c || found == characters.end())
            continue;
        const Character& data = found->second;
        if (readings.mandarin.empty()) {
            readings.mandarin = data.modern();
            AddOnce(others, data.historical);
        } else {
            AddOnce(others, data.mandarin());
        }
        if (readings.cantonese.empty())
            readings.cantonese = data.cantonese;
    }
    AddOnce(readings.rare, others);
    readings.rare = Without(readings.rare, readings.mandarin);
    return readings;
}

// Korean and Vietnamese read the traditional forms: a simplified character
// takes its other forms' readings first, then its own.
Syllables SinoxenicOf(const Characters& characters, const VariantGroups& groups, char32_t c,
                      unihan::SinoxenicField field)
{
    std::vector<const unihan::SinoxenicReadings*> forms;
    for (const char32_t form : groups.Members(c))
        if (const auto found = characters.find(form); form != c && found != characters.end())
            forms.push_back(&found->second.sinoxenic);
    if (const auto own = characters.find(c); own != characters.end())
        forms.push_back(&own->second.sinoxenic);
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

struct Counts {
    std::size_t folds = 0;
    std::size_t readings = 0;
};

Counts WriteTable(const Characters& characters, const VariantGroups& groups, std::ostream& out)
{
    Counts counts;
    out << "// Generated by kelvaro-unihan from Unicode's Unihan database and OpenCC's\n"
           "// per-character tables. Do not edit.\n"
           "// clang-format off\n"
           "#include \"text/HanData.h\"\n\nnamespace han_data {\n\n";
    std::set<char32_t> all;
    for (const auto& [c, data] : characters)
        all.insert(c);
    for (const char32_t c : groups.All())
        all.insert(c);
    out << "extern const Fold kFolds[] = {\n";
    for (const char32_t c : all)
        if (const char32_t to = groups.FoldOf(c); to != c) {
            out << "    {0x" << std::hex << static_cast<unsigned>(c) << ", 0x" << static_cast<unsigned>(to) << std::dec
                << "},\n";
            ++counts.folds;
        }
    out << "};\nextern const std::size_t kFoldCount = " << counts.folds << ";\n\n";

    SyllableBlob blob;
    std::string rows;
    for (const char32_t c : all) {
        const Readings readings = ReadingsOf(characters, groups, c);
        const Syllables hangul = SinoxenicOf(characters, groups, c, &unihan::SinoxenicReadings::hangul);
        const Syllables vietnamese = SinoxenicOf(characters, groups, c, &unihan::SinoxenicReadings::vietnamese);
        if (readings.mandarin.empty() && readings.rare.empty() && readings.cantonese.empty() && hangul.empty()
            && vietnamese.empty())
            continue;
        char row[128];
        std::snprintf(row, sizeof row, "    {0x%x, %zu, %zu, %zu, %zu, %zu},\n", static_cast<unsigned>(c),
                      blob.offsetOf(Joined(readings.mandarin)), blob.offsetOf(Joined(readings.rare)),
                      blob.offsetOf(Joined(readings.cantonese)), blob.offsetOf(Joined(hangul)),
                      blob.offsetOf(Joined(vietnamese)));
        rows += row;
        ++counts.readings;
    }
    blob.write(out);
    out << "\nextern const Readings kReadings[] = {\n" << rows << "};\n";
    out << "extern const std::size_t kReadingCount = " << counts.readings << ";\n\n";
    WriteSyllableList(characters, out);
    out << "\n}  // namespace han_data\n";
    return counts;
}

// Stops the build on data cut short or of another layout, rather than
// building a search that quietly finds less.
void CheckData(const Characters& characters, const VariantGroups& groups, const Counts& counts,
               std::size_t openccEntries)
{
    const auto fail = [](const std::string& what) {
        throw std::runtime_error("the data looks cut short or of another layout: " + what);
    };
    if (groups.FoldOf(U'陳') != U'陈' || groups.FoldOf(U'鍾') != groups.FoldOf(U'锺'))
        fail("陳 does not fold to 陈, or 鍾 not as 锺");
    const Readings le = ReadingsOf(characters, groups, U'乐');
    for (const char* syllable : {"le", "yue"})
        if (std::find(le.mandarin.begin(), le.mandarin.end(), syllable) == le.mandarin.end())
            fail(std::string("乐 does not read ") + syllable);
    // Far below what Unicode 15 and OpenCC 1.1 hold, far above a cut file.
    if (counts.folds < 3000 || counts.readings < 30000 || openccEntries < 6000)
        fail("only " + std::to_string(counts.folds) + " folds, " + std::to_string(counts.readings) + " readings, "
             + std::to_string(openccEntries) + " OpenCC entries");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fputs("usage: kelvaro-unihan Unihan_Readings.txt Unihan_Variants.txt TSCharacters.txt STCharacters.txt "
                   "OUT.cpp\n",
                   stderr);
        return 2;
    }
    try {
        Characters characters;
        ReadReadings(argv[1], characters);
        VariantGroups groups;
        for (const auto& [c, data] : characters)
            if (!data.modernByField[kFrequencyField].empty())
                groups.MarkCommon(c);
        ReadUnihanVariants(argv[2], groups);
        const std::size_t openccEntries =
            ReadOpenccTable(argv[3], true, groups) + ReadOpenccTable(argv[4], false, groups);
        std::ofstream out(argv[5]);
        const Counts counts = WriteTable(characters, groups, out);
        out.close();
        if (!out)
            throw std::runtime_error(std::string("cannot write ") + argv[5]);
        CheckData(characters, groups, counts, openccEntries);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kelvaro-unihan: %s\n", error.what());
        std::remove(argv[5]);
        return 1;
    }
    return 0;
}
