// The text room: what Unihan's data gives of a character, and the spellings
// made from its readings.

#include "text/HanCharacters.h"
#include "text/Romanization.h"

#include <gtest/gtest.h>

#include <fstream>

#include <string>
#include <vector>

namespace {

// Several characters may fold to one, as 髮 and 發 both do to 发. Characters that are already
// simplified, or not Chinese at all, come back unchanged. The sweep below covers every value from
// 0x3400 to 0x2FFFF: a character above 0xFFFF takes two UTF-16 units, so a fold across that limit
// would change a text's length and shift the positions after it.
TEST(HanCharacters, FoldsToOneSimplifiedCharacterOfTheSameWidth)
{
    const struct {
        char32_t from;
        char32_t to;
    } cases[] = {
        {U'陳', U'陈'}, {U'歐', U'欧'}, {U'鍾', U'钟'}, {U'髮', U'发'}, {U'發', U'发'},
        {U'著', U'着'}, {U'锺', U'钟'}, {U'乐', U'乐'}, {U'a', U'a'},   {U'𠀀', U'𠀀'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SimplifiedCharacter(c.from), c.to) << static_cast<unsigned>(c.from);
    // Every character keeps its UTF-16 width, whatever the data says.
    for (char32_t c = 0x3400; c < 0x30000; ++c)
        ASSERT_EQ(SimplifiedCharacter(c) > 0xFFFF, c > 0xFFFF) << static_cast<unsigned>(c);
}

// Each line of an OpenCC character table: a character and its other forms.
std::vector<std::u32string> TableLines(const char* path)
{
    std::ifstream in(path);
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. An
    // unreadable file then gives no lines, and the count of entries fails too.
    EXPECT_TRUE(in) << path;
    std::vector<std::u32string> lines;
    for (std::string line; std::getline(in, line);) {
        std::u32string characters;
        for (std::size_t at = 0; at < line.size();) {
            // UTF-8: a lead byte says how many follow, each adds six bits
            const auto lead = static_cast<unsigned char>(line[at]);
            // The tests run from the largest lead byte down, so what is left after 0xE0 is a
            // two-byte sequence.
            const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            // Shifting 0x7F by the length leaves just the lead byte's own bits. For 陈, bytes E9 99
            // 88, the length is 3 and the mask 0x0F, giving 9; the next two bytes make it 0x259
            // and then 0x9648.
            char32_t c = length == 1 ? lead : lead & (0x7Fu >> length);
            // The second condition keeps a sequence cut off at the end of a line from reading past
            // it.
            for (std::size_t k = 1; k < length && at + k < line.size(); ++k)
                c = (c << 6) | (static_cast<unsigned char>(line[at + k]) & 0x3Fu);
            // Separators are dropped, so each string is the line's own character followed directly
            // by its forms.
            if (c != U'\t' && c != U' ')
                characters += c;
            at += length;
        }
        lines.push_back(characters);
    }
    return lines;
}

// Every form in OpenCC's per-character tables finds every other: a
// character folds as each of its forms does, both ways.
TEST(HanCharacters, FoldsEveryFormOfOpenCCsTablesAlike)
{
    // Counted over both tables together, to notice files that are missing or cut short; without it
    // an empty table would pass.
    std::size_t entries = 0;
    for (const char* table : {KELVARO_OPENCC_TS_TEXT, KELVARO_OPENCC_ST_TEXT}) {
        for (const std::u32string& forms : TableLines(table)) {
            for (const char32_t form : forms) {
                if ((form > 0xFFFF) != (forms.front() > 0xFFFF))
                    continue;  // no fold changes a character's width
                // Comparing each form with the first is enough: if all agree with it, they agree
                // with one another.
                EXPECT_EQ(SimplifiedCharacter(form), SimplifiedCharacter(forms.front()))
                    << static_cast<unsigned>(forms.front()) << " " << static_cast<unsigned>(form);
            }
            // Counts lines, not forms, so a line with several forms adds one.
            ++entries;
        }
    }
    EXPECT_GT(entries, 6000U) << "the tables are cut short";
    // Forms a fold by Unihan alone lost or merged wrongly, each with the
    // usual simplified form it now folds as.
    const struct {
        char32_t from;
        // Not necessarily the result of the fold: both sides are folded before they are compared.
        // 鍾 is paired with 锺, and both become 钟.
        char32_t as;
    } lost[] = {
        {U'復', U'复'}, {U'乾', U'干'}, {U'佈', U'布'}, {U'佔', U'占'}, {U'啓', U'启'}, {U'喫', U'吃'},
        {U'嚮', U'向'}, {U'崑', U'昆'}, {U'巖', U'岩'}, {U'勳', U'勋'}, {U'夥', U'伙'}, {U'徵', U'征'},
        {U'裡', U'里'}, {U'裏', U'里'}, {U'証', U'证'}, {U'淨', U'净'}, {U'臥', U'卧'}, {U'僱', U'雇'},
        {U'瀰', U'弥'}, {U'託', U'托'}, {U'鍾', U'锺'}, {U'萬', U'万'},
    };
    for (const auto& c : lost)
        EXPECT_EQ(SimplifiedCharacter(c.from), SimplifiedCharacter(c.as)) << static_cast<unsigned>(c.from);
}

// Readings come as one string, separated by spaces and without tones, with ü written as v. A
// character that has none gives an empty string. IsMandarinSyllable accepts whole syllables, so
// the initial "zh" alone is not one.
TEST(HanCharacters, EveryReadingTheDataGives)
{
    EXPECT_EQ(MandarinSyllables(U'乐'), "le yue") << "the usual reading first";
    EXPECT_EQ(MandarinSyllables(U'吕'), "lv");
    EXPECT_EQ(MandarinSyllables(U'陈'), "chen");
    EXPECT_EQ(CantoneseSyllables(U'陈'), "can");
    EXPECT_EQ(CantoneseSyllables(U'张'), "zoeng");
    EXPECT_EQ(MandarinSyllables(U'a'), "");
    EXPECT_EQ(CantoneseSyllables(U'a'), "");
    EXPECT_TRUE(IsMandarinSyllable("zhuang"));
    EXPECT_TRUE(IsMandarinSyllable("lv"));
    EXPECT_FALSE(IsMandarinSyllable("zh"));
    EXPECT_FALSE(IsMandarinSyllable(""));
}

using Spellings = std::vector<std::string>;

// The lists are compared whole, so order counts as well as content. Where ü is involved, the v
// spelling comes before the one with plain u, as in "hsv" and "hsu" for "xu". No apostrophe marks
// aspiration, so "zhang" and "chen" both begin with "ch". An empty or incomplete syllable gives an
// empty list.
TEST(Romanization, WadeGilesAsPassportsWriteIt)
{
    const struct {
        const char* pinyin;
        Spellings spellings;
    } cases[] = {
        {"zhang", {"chang"}},
        {"chen", {"chen"}},
        {"xu", {"hsv", "hsu"}},
        {"cai", {"tsai"}},
        {"guo", {"kuo"}},
        {"zhou", {"chou"}},
        {"zeng", {"tseng"}},
        {"xie", {"hsieh"}},
        {"jiang", {"chiang"}},
        {"zhao", {"chao"}},
        {"ye", {"yeh"}},
        {"lv", {"lv", "lu"}},
        {"jue", {"chveh", "chueh"}},
        {"si", {"ssu", "szu"}},
        {"zhi", {"chih"}},
        {"ri", {"jih"}},
        {"er", {"erh"}},
        {"yi", {"i"}},
        {"he", {"ho"}},
        {"gui", {"kuei"}},
        {"rong", {"jung"}},
        {"xiong", {"hsiung"}},
        {"qian", {"chien"}},
        {"luo", {"lo"}},
        {"", {}},
        {"x", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WadeGilesSpellings(c.pinyin), c.spellings) << c.pinyin;
}

// Variants of the initial combine with variants of the final, and the initial changes slowest. For
// "zau", "ch" and "ts" meet "au" and "ow": "chau", "chow", "tsau", "tsow". Not every syllable
// follows its neighbours: "sam" also gets "sh" forms, while "si" has a list of its own without
// them.
TEST(Romanization, HongKongWithItsVariants)
{
    const struct {
        const char* jyutping;
        Spellings spellings;
    } cases[] = {
        {"can", {"chan", "tsan"}},
        {"wong", {"wong"}},
        {"zoeng", {"cheung", "tseung"}},
        {"lau", {"lau", "low"}},
        {"zau", {"chau", "chow", "tsau", "tsow"}},
        {"ng", {"ng"}},
        {"gwok", {"kwok"}},
        {"coi", {"choi", "choy", "tsoi", "tsoy"}},
        {"heoi", {"hui"}},
        {"jyun", {"yun", "yuen"}},
        {"lei", {"lei", "lee", "li"}},
        {"si", {"sze", "si", "see"}},
        {"sam", {"sam", "sum", "sham", "shum"}},
        {"", {}},
        {"xyz", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HongKongSpellings(c.jyutping), c.spellings) << c.jyutping;
}

}  // namespace
