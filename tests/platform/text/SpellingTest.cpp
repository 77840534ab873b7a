// The spelling systems beside pinyin: those made by rules from a syllable
// (Tongyong, the passport's ü), those read from Unihan (Korean, Vietnamese)
// and the tables of our own (Korean passports, Vietnam, Singapore and
// Malaysia, Hong Kong), with the labels that name them. The sources of each
// table are named in its file (platform/text/*Surnames.cpp).

#include "text/HanCharacters.h"
#include "text/Romanization.h"
#include "text/SpellingRules.h"
#include "text/SpellingSystems.h"
#include "text/SurnameSpellings.h"
#include "text/SurnameTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Spellings = std::vector<std::string>;

// One bit for each system, so that the expected values below can be joined with | where several
// languages share a spelling.
constexpr SpellingSystems kHokkien = SystemBit(SpellingSystem::Hokkien);
constexpr SpellingSystems kTeochew = SystemBit(SpellingSystem::Teochew);
constexpr SpellingSystems kHakka = SystemBit(SpellingSystem::Hakka);
constexpr SpellingSystems kHainanese = SystemBit(SpellingSystem::Hainanese);
constexpr SpellingSystems kCantonese = SystemBit(SpellingSystem::MalaysianCantonese);
constexpr SpellingSystems kHongKong = SystemBit(SpellingSystem::HongKong);
constexpr SpellingSystems kKorean = SystemBit(SpellingSystem::Korean);

// Drops the systems and keeps the order, for tests that ask only about the letters.
Spellings Texts(const std::vector<Spelling>& spellings)
{
    Spellings texts;
    for (const Spelling& s : spellings)
        texts.push_back(s.text);
    return texts;
}

// Tests membership alone: further spellings in the list do not make a check fail.
bool Has(const Spellings& spellings, const std::string& text)
{
    return std::find(spellings.begin(), spellings.end(), text) != spellings.end();
}

// A syllable is split into an initial and a final, and each part is replaced by its rule. "zhang"
// begins with both "z" and "zh"; the longer one wins and gives "j". The rest, "ang", has a general
// rule and one bound to "zh", and the bound one wins: "jeng". In "zang" the initial is "z", so the
// general rule applies: "tsong".
TEST(SpellingRules, TheLongestPartAppliesWhateverTheTableOrder)
{
    using spelling::Rule;
    // The shorter initial stands first on purpose of the test: taking the first match would read
    // "zhang" as "z" and "hang", a final that no rule names.
    constexpr Rule initials[] = {{"z", "ts"}, {"zh", "j"}};
    // A third field limits a rule to that initial. The general "ang" comes before the limited one,
    // so again the order alone would pick the wrong rule.
    constexpr Rule finals[] = {{"a", "ah"}, {"ang", "ong"}, {"ang", "eng", "zh"}};
    const spelling::RuleSystem system{{}, initials, "z zh", finals, false};
    EXPECT_EQ(spelling::Spelled(system, "zhang"), Spellings{"jeng"}) << "the rule that names its initial";
    EXPECT_EQ(spelling::Spelled(system, "zang"), Spellings{"tsong"});
    EXPECT_EQ(spelling::Spelled(system, "za"), Spellings{"tsah"});
    // Both parts must be accounted for. A syllable that is covered only in part gives an empty
    // list, not half a spelling.
    EXPECT_EQ(spelling::Spelled(system, "zo"), Spellings{}) << "a final no rule names";
    EXPECT_EQ(spelling::Spelled(system, "zh"), Spellings{}) << "an initial alone";
}

// Each syllable has at most one spelling here. The u after j, q and x stands for ü and becomes
// "yu", so "xu" gives "syu" while "zhu" gives "jhu". The final "eng" turns into "ong" after f, p
// and w but stays in "jheng". "xi" becomes "si", and "si" becomes "sih", so the two remain
// distinct.
TEST(Romanization, TongyongAsTaiwansPassportsWroteIt)
{
    const struct {
        const char* pinyin;
        Spellings spellings;
    } cases[] = {
        {"zhang", {"jhang"}},
        {"zhou", {"jhou"}},
        {"zheng", {"jheng"}},
        {"xie", {"sie"}},
        {"xiao", {"siao"}},
        {"xu", {"syu"}},
        {"zhu", {"jhu"}},
        {"zhao", {"jhao"}},
        {"qiu", {"ciou"}},
        {"liu", {"liou"}},
        {"lv", {"lyu"}},
        {"nve", {"nyue"}},
        {"jue", {"jyue"}},
        {"quan", {"cyuan"}},
        {"xun", {"syun"}},
        {"xiong", {"syong"}},
        {"feng", {"fong"}},
        {"peng", {"pong"}},
        {"weng", {"wong"}},
        {"wen", {"wun"}},
        {"gui", {"guei"}},
        {"zhi", {"jhih"}},
        {"chi", {"chih"}},
        {"si", {"sih"}},
        {"xi", {"si"}},
        {"qi", {"ci"}},
        {"ji", {"ji"}},
        {"chen", {"chen"}},
        {"yu", {"yu"}},
        {"zhong", {"jhong"}},
        {"", {}},
        {"x", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TongyongSpellings(c.pinyin), c.spellings) << c.pinyin;
}

// Only a syllable written with v, for ü, gets variants, in the order "yu", "v", "u": "lve" gives
// "lyue", "lve", "lue". "xu" has a plain u in pinyin and stays as it is.
TEST(Romanization, TheUmlautAsMainlandPassportsWriteIt)
{
    const struct {
        const char* pinyin;
        Spellings spellings;
    } cases[] = {
        {"lv", {"lyu", "lv", "lu"}},
        {"nv", {"nyu", "nv", "nu"}},
        {"lve", {"lyue", "lve", "lue"}},
        {"chen", {"chen"}},
        {"xu", {"xu"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PassportPinyinSpellings(c.pinyin), c.spellings) << c.pinyin;
}

// Readings are gathered from the traditional forms of a character and then from the character
// itself, each listed once. The order is part of the result, since the strings are compared whole.
// Vietnamese readings come without tone marks and in plain letters.
TEST(HanCharacters, KoreanAndVietnameseReadingsTheTraditionalFormsFirst)
{
    EXPECT_EQ(HangulSyllables(U'李'), "리 이");
    EXPECT_EQ(HangulSyllables(U'陈'), "진") << "from 陳";
    EXPECT_EQ(HangulSyllables(U'叶'), "섭 엽 협") << "葉's first, then its own";
    EXPECT_EQ(VietnameseSyllables(U'阮'), "nguyen");
    EXPECT_EQ(VietnameseSyllables(U'邓'), "dang") << "from 鄧, Đ as D";
    EXPECT_EQ(VietnameseSyllables(U'陈'), "tran");
    EXPECT_EQ(HangulSyllables(U'a'), "");
    EXPECT_EQ(VietnameseSyllables(U'a'), "");
}

// A final consonant is written as it sounds at the end of a syllable, not letter by letter: 없 ends
// in "p" and 꽃 in "t". A single letter such as ㄱ is not a syllable and gives an empty string, as
// does a character that is not Korean.
TEST(Korean, RevisedRomanizationOfASyllable)
{
    const struct {
        char32_t hangul;
        const char* romanized;
    } cases[] = {
        {U'김', "gim"},   {U'박', "bak"},  {U'최', "choe"}, {U'이', "i"},    {U'류', "ryu"}, {U'정', "jeong"},
        {U'황', "hwang"}, {U'곽', "gwak"}, {U'없', "eop"},  {U'꽃', "kkot"}, {U'a', ""},     {U'ㄱ', ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RevisedRomanization(c.hangul), c.romanized) << static_cast<unsigned>(c.hangul);
    // At the start of a word ㄹ falls away before i and y sounds, so 리 becomes 이, and turns into ㄴ
    // before other vowels, so 로 becomes 노. ㄴ falls away in 녀.
    EXPECT_EQ(InitialSoundRuleForm(U'리'), U'이');
    EXPECT_EQ(InitialSoundRuleForm(U'로'), U'노');
    EXPECT_EQ(InitialSoundRuleForm(U'녀'), U'여');
    // Only the opening consonant changes; the closing ㄹ stays.
    EXPECT_EQ(InitialSoundRuleForm(U'률'), U'율');
    // Syllables the rule does not touch, and characters that are not Korean, come back unchanged.
    EXPECT_EQ(InitialSoundRuleForm(U'김'), U'김');
    EXPECT_EQ(InitialSoundRuleForm(U'a'), U'a');
}

// Each row lists spellings that must be present, not the full list. 郑 and 鄭 are both asked for, so
// the simplified and the traditional form must both be found.
TEST(Korean, SurnamesAsPassportsSpellThem)
{
    const struct {
        char32_t character;
        Spellings spellings;  // among its spellings
    } cases[] = {
        {U'金', {"gim", "kim"}},
        {U'李', {"i", "lee", "yi", "rhee"}},
        {U'朴', {"bak", "park", "pak"}},
        {U'崔', {"choe", "choi"}},
        {U'郑', {"jeong", "jung", "chung"}},
        {U'鄭', {"jung"}},
        {U'姜', {"kang"}},
        {U'赵', {"jo", "cho"}},
        {U'尹', {"yun", "yoon"}},
        {U'张', {"jang", "chang"}},
        {U'林', {"im", "lim"}},
        {U'刘', {"ryu", "yu", "yoo"}},
        {U'徐', {"seo", "suh"}},
        {U'申', {"shin"}},
        {U'权', {"kwon"}},
        {U'黄', {"hwang"}},
        {U'安', {"ahn"}},
        {U'全', {"jeon", "chun"}},
        {U'文', {"mun", "moon"}},
        {U'孙', {"son", "sohn"}},
        {U'裴', {"bae"}},
        {U'白', {"baek", "paik"}},
        {U'卢', {"no", "noh", "roh"}},
        {U'郭', {"kwak"}},
        {U'陈', {"jin"}},
    };
    for (const auto& c : cases) {
        const std::vector<Spelling> spellings = KoreanSpellings(c.character);
        for (const std::string& text : c.spellings)
            EXPECT_TRUE(Has(Texts(spellings), text)) << static_cast<unsigned>(c.character) << " " << text;
        // Compared for equality over the full list, so each spelling carries the Korean bit and no
        // other.
        for (const Spelling& s : spellings)
            EXPECT_EQ(s.systems, kKorean) << s.text;
    }
    EXPECT_TRUE(KoreanSpellings(U'a').empty());
}

// The expected spellings are plain letters without diacritics. One surname may have two, as 武 has
// "vu" and "vo", and two characters may share one, as 范 and 範 share "pham". As with Korean, a row
// names only what must be among the results.
TEST(Vietnamese, SurnamesAsTheyAreWritten)
{
    const struct {
        char32_t character;
        Spellings spellings;  // among its spellings
    } cases[] = {
        {U'阮', {"nguyen"}},
        {U'陈', {"tran"}},
        {U'黎', {"le"}},
        {U'范', {"pham"}},
        {U'黄', {"hoang", "huynh"}},
        {U'潘', {"phan"}},
        {U'武', {"vu", "vo"}},
        {U'邓', {"dang"}},
        {U'裴', {"bui"}},
        {U'杜', {"do"}},
        {U'胡', {"ho"}},
        {U'吴', {"ngo"}},
        {U'杨', {"duong"}},
        {U'李', {"li", "ly"}},
        {U'张', {"truong"}},
        {U'郑', {"trinh"}},
        {U'段', {"doan"}},
        {U'範', {"pham"}},
    };
    for (const auto& c : cases)
        for (const std::string& text : c.spellings)
            EXPECT_TRUE(Has(Texts(VietnameseSpellings(c.character)), text))
                << static_cast<unsigned>(c.character) << " " << text;
    EXPECT_TRUE(VietnameseSpellings(U'a').empty());
}

// One spelling can belong to different surnames in different languages: "chan" is 陈 in Cantonese
// but 曾 in Hokkien and Teochew. This is why the systems are checked together with the letters.
TEST(SingaporeMalaysia, SurnamesWithTheLanguagesThatSpellThem)
{
    const struct {
        char32_t character;
        const char* text;
        SpellingSystems systems;
    } cases[] = {
        {U'陈', "tan", kHokkien | kTeochew | kHainanese},
        {U'陳', "tan", kHokkien | kTeochew | kHainanese},
        {U'陈', "chin", kHakka},
        {U'陈', "chan", kCantonese},
        {U'曾', "chan", kHokkien | kTeochew},
        {U'林', "lim", kHokkien | kTeochew | kHakka | kHainanese},
        {U'黄', "ng", kHokkien | kTeochew},
        {U'吴', "ng", kTeochew | kHakka | kCantonese},
        {U'王', "heng", kTeochew},
        {U'吴', "goh", kHokkien},
        {U'蔡', "chua", kHokkien | kTeochew},
        {U'许', "koh", kHokkien | kTeochew},
        {U'张', "teo", kHokkien | kTeochew},
        {U'洪', "ang", kHokkien | kTeochew},
        {U'郑', "tay", kHokkien | kTeochew},
        {U'刘', "low", kHokkien | kTeochew},
        {U'卓', "toh", kHokkien | kTeochew},
        {U'叶', "yap", kHokkien | kHakka},
        {U'周', "chew", kHokkien | kTeochew},
        {U'潘', "phua", kHokkien | kTeochew},
        {U'佘', "seah", kHokkien | kTeochew},
        {U'梁', "neo", kHokkien | kTeochew},
        {U'邱', "khoo", kHokkien | kTeochew},
        {U'郭', "quek", kHokkien | kTeochew},
        {U'符', "foo", kHainanese},
    };
    for (const auto& c : cases) {
        const std::vector<Spelling> spellings = SingaporeMalaysiaSpellings(c.character);
        // Takes the first entry with this text, so a spelling shared by several languages must be
        // one entry with all their bits. Split over two entries, it would fail the comparison
        // below.
        const auto found =
            std::find_if(spellings.begin(), spellings.end(), [&](const Spelling& s) { return s.text == c.text; });
        // Must stop the test here, as the next line reads through the iterator.
        ASSERT_NE(found, spellings.end()) << static_cast<unsigned>(c.character) << " " << c.text;
        EXPECT_EQ(found->systems, c.systems) << static_cast<unsigned>(c.character) << " " << c.text;
    }
    EXPECT_TRUE(SingaporeMalaysiaSpellings(U'a').empty());
}

// These lookups start from the character, whereas HongKongSpellings starts from a Cantonese
// syllable. The table holds only what the rules do not give: 陈 has no entry, and 罗 is found under
// its traditional form too.
TEST(HongKong, TheSpellingsTheRulesMiss)
{
    EXPECT_TRUE(Has(Texts(HongKongSurnameSpellings(U'罗')), "law"));
    EXPECT_TRUE(Has(Texts(HongKongSurnameSpellings(U'羅')), "law"));
    EXPECT_TRUE(Has(Texts(HongKongSurnameSpellings(U'叶')), "ip"));
    EXPECT_TRUE(Has(Texts(HongKongSurnameSpellings(U'区')), "au"));
    EXPECT_TRUE(Has(HongKongSpellings("au"), "au")) << "欧 by the rules";
    EXPECT_TRUE(HongKongSurnameSpellings(U'陈').empty());
}

// A match covers the leading characters of a title and says how many it used, so the rest can be
// spelled separately. In 司徒华 the surname is the first two characters, hence the 2.
TEST(CompoundSurnames, WholeSpellingsOfTheFirstCharacters)
{
    const std::vector<CompoundSpelling> seto = CompoundSurnameSpellings(U"司徒华");
    // The whole entry is compared: count, letters and systems. "seto" and "seetoh" are the same
    // surname but belong to different sets of systems.
    EXPECT_NE(std::find(seto.begin(), seto.end(), CompoundSpelling{2, "seto", kHongKong | kCantonese}), seto.end());
    EXPECT_NE(std::find(seto.begin(), seto.end(), CompoundSpelling{2, "seetoh", kHokkien | kCantonese}), seto.end());
    const struct {
        const char32_t* title;
        const char* text;
    } cases[] = {
        {U"南宫", "namgung"}, {U"南宮", "namkung"}, {U"诸葛亮", "jegal"},
        {U"皇甫", "hwangbo"}, {U"鲜于", "sunwoo"},  {U"歐陽", "auyong"},
    };
    for (const auto& c : cases) {
        bool found = false;
        // The flag only ever goes from false to true, so the position of the match among the
        // results does not matter. Letters and count must agree in the same entry.
        for (const CompoundSpelling& compound : CompoundSurnameSpellings(c.title))
            found = found || (compound.text == c.text && compound.characters == 2);
        EXPECT_TRUE(found) << c.text;
    }
    // The first half of a compound surname is not a match.
    EXPECT_TRUE(CompoundSurnameSpellings(U"司").empty());
    EXPECT_TRUE(CompoundSurnameSpellings(U"陈司徒").empty()) << "only at the start";
    EXPECT_TRUE(CompoundSurnameSpellings(U"").empty());
}

// Keeps the rules for hand-written rows in one place; a new row in any of these tables is checked
// without a change here.
TEST(SpellingTables, EveryRowIsASimplifiedSurnameSpelledInLowerCaseLetters)
{
    for (const auto& table : {spelling::KoreanCompoundSurnames(), spelling::VietnameseSurnames(),
                              spelling::SingaporeMalaysiaSurnames(), spelling::HongKongSurnames()}) {
        for (const spelling::Rule& row : table) {
            const std::string surname(row.from);
            // A row with no system would give a spelling that no label can name.
            EXPECT_NE(row.systems, 0u) << surname;
            // A row holds one or more spellings separated by single spaces. A space at either end
            // or a double one would leave an empty word between separators.
            const bool letters =
                !row.to.empty() && row.to.front() != ' ' && row.to.back() != ' '
                && row.to.find("  ") == std::string_view::npos
                && std::all_of(row.to.begin(), row.to.end(), [](char c) { return c == ' ' || (c >= 'a' && c <= 'z'); });
            EXPECT_TRUE(letters) << surname << " \"" << row.to << "\"";
            // The step of three holds for characters from U+0800 to U+FFFF. A surname outside that
            // range would be split in the wrong places, so the decoding would have to change
            // first.
            for (std::size_t i = 0; i < surname.size(); i += 3) {  // every surname character takes three bytes
                // The masks strip the UTF-8 marker bits, along with any sign extension where char
                // is signed. Bytes E9 99 88 give 0x9000, 0x640 and 8, together 0x9648, which is 陈.
                const char32_t c = static_cast<char32_t>(((surname[i] & 0x0F) << 12) | ((surname[i + 1] & 0x3F) << 6)
                                                         | (surname[i + 2] & 0x3F));
                EXPECT_EQ(SimplifiedCharacter(c), c) << surname << " is looked up as its simplified form";
            }
        }
    }
}

// Languages are separated by a semicolon and followed by their places in brackets. Hokkien and
// Teochew share the same places, so they stand together before one bracket.
TEST(SpellingSystems, LabelsNameTheSystemsOfASpelling)
{
    // Entry i must describe the system numbered i, so a system added to the enumeration needs its
    // label at the same position.
    for (std::size_t i = 0; i < kSpellingSystemLabels.size(); ++i)
        EXPECT_EQ(static_cast<std::size_t>(kSpellingSystemLabels[i].system), i) << "in the order of SpellingSystem";
    // The Cantonese of Hong Kong and of Malaysia have the same name, so their places are merged in
    // one bracket; Hokkien keeps its own, as its places differ. Jyutping adds no place to that of
    // Hong Kong. No system at all gives an empty label.
    const struct {
        SpellingSystems systems;
        const char* label;
    } cases[] = {
        {SystemBit(SpellingSystem::Pinyin), "普通话"},
        {SystemBit(SpellingSystem::WadeGiles), "威妥玛拼音（台湾护照）"},
        {SystemBit(SpellingSystem::Tongyong), "通用拼音（台湾）"},
        {SystemBit(SpellingSystem::HongKong), "粤语（香港）"},
        {kHokkien | kTeochew, "闽南语、潮州话（新加坡、马来西亚）"},
        {kKorean | kHokkien, "韩语；闽南语（新加坡、马来西亚）"},
        // A name once, with every place that writes it so.
        {SystemBit(SpellingSystem::Jyutping) | SystemBit(SpellingSystem::HongKong), "粤语（香港）"},
        {SystemBit(SpellingSystem::HongKong) | SystemBit(SpellingSystem::MalaysianCantonese) | kHokkien,
         "粤语（香港、新加坡、马来西亚）；闽南语（新加坡、马来西亚）"},
        {0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpellingLabel(c.systems), c.label) << c.systems;
}

}  // namespace
