#include "text/Romanization.h"

#include "text/SpellingRules.h"

#include <algorithm>

namespace {

using spelling::Rule;
using spelling::RuleSystem;

// Pinyin's initials; y and w too, so that a final is known by what it follows.
constexpr std::string_view kPinyinInitials = "b p m f d t n l g k h j q x zh ch sh r z c s y w";

// ---- Wade-Giles ---------------------------------------------------------
// Source: the Library of Congress's Pinyin/Wade-Giles conversion table
// (Pinyin Conversion Project, 2000), the correspondence Taiwan's passports
// follow; written here as the initials' and finals' rules, apostrophes left
// out as passports leave them. "v" stands for ü.

// Syllables the rules below do not give.
constexpr Rule kWadeGilesSyllables[] = {
    {"zhi", "chih"},   {"chi", "chih"}, {"shi", "shih"},  {"ri", "jih"},    {"zi", "tzu"},  {"ci", "tzu"},
    {"si", "ssu szu"}, {"er", "erh"},   {"e", "o e"},     {"yi", "i"},      {"you", "yu"},  {"yan", "yen"},
    {"ye", "yeh"},     {"yu", "yv"},    {"yue", "yveh"},  {"yuan", "yvan"}, {"yun", "yvn"}, {"yong", "yung"},
    {"ge", "ko"},      {"ke", "ko"},    {"he", "ho"},     {"guo", "kuo"},   {"kuo", "kuo"}, {"gui", "kuei"},
    {"kui", "kuei"},   {"huo", "huo"},  {"shuo", "shuo"},
};

constexpr Rule kWadeGilesInitials[] = {
    {"zh", "ch"}, {"b", "p"},  {"d", "t"}, {"g", "k"},  {"j", "ch"},
    {"q", "ch"},  {"x", "hs"}, {"r", "j"}, {"z", "ts"}, {"c", "ts"},
};

// Finals that change; every other final is written as in pinyin. After j, q
// and x pinyin's u is ü.
constexpr Rule kWadeGilesFinals[] = {
    {"iong", "iung"}, {"ong", "ung"}, {"ian", "ien"},      {"ie", "ieh"},           {"uo", "o"},
    {"ve", "veh"},    {"ue", "veh"},  {"u", "v", "j q x"}, {"uan", "van", "j q x"}, {"un", "vn", "j q x"},
};

constexpr RuleSystem kWadeGiles{kWadeGilesSyllables, kWadeGilesInitials, kPinyinInitials, kWadeGilesFinals, true};

// ---- Tongyong pinyin ----------------------------------------------------
// Source: Taiwan's Ministry of Education, 通用拼音 (Tongyong pinyin, adopted
// 2002, the system of Taiwan's passports and place names until 2008), its
// table against Hanyu pinyin: zh as jh, q as c, x as s; the empty rhyme
// written "ih" (jhih, chih, shih, rih, zih, cih, sih); ü as yu after j, q, x,
// l and n; -iu as -iou, -ui as -uei; -eng as -ong after b, p, m, f and w;
// wen as wun; -iong as -yong.

constexpr Rule kTongyongSyllables[] = {
    {"zhi", "jhih"}, {"chi", "chih"}, {"shi", "shih"}, {"ri", "rih"}, {"zi", "zih"}, {"ci", "cih"}, {"si", "sih"},
};

constexpr Rule kTongyongInitials[] = {{"zh", "jh"}, {"q", "c"}, {"x", "s"}};

constexpr Rule kTongyongFinals[] = {
    {"iu", "iou"},
    {"ui", "uei"},
    {"eng", "ong", "b p m f w"},
    {"en", "un", "w"},
    {"u", "yu", "j q x"},
    {"ue", "yue", "j q x"},
    {"uan", "yuan", "j q x"},
    {"un", "yun", "j q x"},
    {"iong", "yong", "j q x"},
    {"v", "yu"},
    {"ve", "yue"},
};

constexpr RuleSystem kTongyong{kTongyongSyllables, kTongyongInitials, kPinyinInitials, kTongyongFinals, true};

// ---- Pinyin on the mainland's passports ---------------------------------
// Source: the Ministry of Public Security's rule for the names in passports
// and travel documents (出入境证件, Chinese names in Hanyu pinyin), which
// writes ü as "YU" (LYU 吕, NYU 女); as typed, ü is "v", or "u".

constexpr Rule kPassportFinals[] = {{"v", "yu v u"}, {"ve", "yue ve ue"}};

constexpr RuleSystem kPassportPinyin{{}, {}, kPinyinInitials, kPassportFinals, true};

// "v" stands for ü: a passport writes it "u", a keyboard "v".
std::vector<std::string> UmlautForms(std::vector<std::string> spellings)
{
    std::vector<std::string> forms;
    for (std::string& spelling : spellings) {
        std::string plain = spelling;
        std::replace(plain.begin(), plain.end(), 'v', 'u');
        for (std::string* form : {&spelling, &plain})
            if (std::find(forms.begin(), forms.end(), *form) == forms.end())
                forms.push_back(*form);
    }
    return forms;
}

// ---- Hong Kong ----------------------------------------------------------
// Source: the Hong Kong Government Cantonese Romanisation of personal names,
// as tabulated against Jyutping by the Linguistic Society of Hong Kong
// (Jyutping scheme, 1993) and in the directories that use it; where usage
// varies (ch or ts, Chau or Chow, Lee or Li) each variant is listed.

constexpr std::string_view kJyutpingInitials = "b p m f d t n l g k ng h gw kw w z c s j";

constexpr Rule kHongKongSyllables[] = {
    {"si", "sze si see"}, {"zi", "tsz chi tze"}, {"ci", "tsz chi tze"},
    {"ng", "ng"},  // the syllabic nasals stand alone: 吴 ng, 唔 m
    {"m", "m"},
};

constexpr Rule kHongKongInitials[] = {
    {"gw", "kw"}, {"b", "p"}, {"d", "t"}, {"g", "k"}, {"z", "ch ts"}, {"c", "ch ts"}, {"s", "s sh"}, {"j", "y"},
};

constexpr Rule kHongKongFinals[] = {
    {"aa", "a"},       {"aai", "ai"},     {"aau", "au"}, {"aam", "am"},   {"aan", "an"},     {"aang", "ang"},
    {"aap", "ap"},     {"aat", "at"},     {"aak", "ak"}, {"ai", "ai"},    {"au", "au ow"},   {"am", "am um"},
    {"an", "an"},      {"ang", "ang"},    {"ap", "ap"},  {"at", "at"},    {"ak", "ak"},      {"e", "e"},
    {"ei", "ei ee i"}, {"eu", "eu"},      {"em", "em"},  {"eng", "eng"},  {"ep", "ep"},      {"ek", "ek"},
    {"i", "i ee"},     {"iu", "iu"},      {"im", "im"},  {"in", "in"},    {"ing", "ing"},    {"ip", "ip"},
    {"it", "it"},      {"ik", "ik"},      {"o", "o"},    {"oi", "oi oy"}, {"ou", "o ou"},    {"on", "on"},
    {"ong", "ong"},    {"ot", "ot"},      {"ok", "ok"},  {"oe", "eu"},    {"oeng", "eung"},  {"oek", "euk"},
    {"eoi", "ui"},     {"eon", "un eun"}, {"eot", "ut"}, {"u", "u oo"},   {"ui", "ui ooi"},  {"un", "un oon"},
    {"ung", "ung"},    {"ut", "ut oot"},  {"uk", "uk"},  {"yu", "u ue"},  {"yun", "un uen"}, {"yut", "ut uet"},
};

constexpr RuleSystem kHongKong{kHongKongSyllables, kHongKongInitials, kJyutpingInitials, kHongKongFinals, false};

}  // namespace

std::vector<std::string> WadeGilesSpellings(std::string_view pinyin)
{
    return UmlautForms(spelling::Spelled(kWadeGiles, pinyin));
}

std::vector<std::string> TongyongSpellings(std::string_view pinyin)
{
    return spelling::Spelled(kTongyong, pinyin);
}

std::vector<std::string> PassportPinyinSpellings(std::string_view pinyin)
{
    return spelling::Spelled(kPassportPinyin, pinyin);
}

std::vector<std::string> HongKongSpellings(std::string_view jyutping)
{
    return spelling::Spelled(kHongKong, jyutping);
}
