// The text room: what Unihan's data gives of a character, and the spellings
// made from its readings.

#include "text/HanCharacters.h"
#include "text/Romanization.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(HanCharacters, FoldsToOneSimplifiedCharacterOfTheSameWidth)
{
    const struct {
        char32_t from;
        char32_t to;
    } cases[] = {
        {U'陳', U'陈'}, {U'歐', U'欧'}, {U'鍾', U'钟'},
        {U'髮', U'发'}, {U'發', U'发'}, {U'著', U'著'},  // one of its own simplified forms
        {U'乐', U'乐'}, {U'a', U'a'},   {U'𠀀', U'𠀀'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SimplifiedCharacter(c.from), c.to) << static_cast<unsigned>(c.from);
    // Every character keeps its UTF-16 width, whatever the data says.
    for (char32_t c = 0x3400; c < 0x30000; ++c)
        ASSERT_EQ(SimplifiedCharacter(c) > 0xFFFF, c > 0xFFFF) << static_cast<unsigned>(c);
}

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
