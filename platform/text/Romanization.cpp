#include "text/Romanization.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

struct Rule {
    std::string_view from;
    std::array<std::string_view, 3> to;  // its forms; the unused ones empty
};

// A rule's forms; the empty form where no rule applies (no initial).
std::vector<std::string_view> Forms(const Rule* rule)
{
    if (!rule)
        return {std::string_view()};
    std::vector<std::string_view> forms;
    for (const std::string_view form : rule->to)
        if (!form.empty())
            forms.push_back(form);
    return forms;
}

// Longest first, so that the first rule whose `from` begins the syllable is
// the one that applies.
const Rule* LongestMatch(std::span<const Rule> rules, std::string_view text, bool whole)
{
    for (const Rule& rule : rules)
        if (whole ? text == rule.from : text.substr(0, rule.from.size()) == rule.from)
            return &rule;
    return nullptr;
}

void AddOnce(std::vector<std::string>& spellings, std::string spelling)
{
    if (std::find(spellings.begin(), spellings.end(), spelling) == spellings.end())
        spellings.push_back(std::move(spelling));
}

// Every spelling made of one of the initial's forms and one of the final's.
std::vector<std::string> Combined(const std::vector<std::string_view>& initials,
                                  const std::vector<std::string_view>& finals)
{
    std::vector<std::string> spellings;
    for (const std::string_view initial : initials)
        for (const std::string_view final : finals)
            AddOnce(spellings, std::string(initial) + std::string(final));
    return spellings;
}

// ---- Wade-Giles ---------------------------------------------------------
// Source: the Library of Congress's Pinyin/Wade-Giles conversion table
// (Pinyin Conversion Project, 2000), the correspondence Taiwan's passports
// follow; written here as the initials' and finals' rules, apostrophes left
// out as passports leave them.

// Syllables the rules below do not give.
constexpr Rule kWadeGilesSyllables[] = {
    {"zhi", {"chih"}},  {"chi", {"chih"}},      {"shi", {"shih"}},  {"ri", {"jih"}},   {"zi", {"tzu"}},
    {"ci", {"tzu"}},    {"si", {"ssu", "szu"}}, {"er", {"erh"}},    {"e", {"o", "e"}}, {"yi", {"i"}},
    {"you", {"yu"}},    {"yan", {"yen"}},       {"ye", {"yeh"}},    {"yu", {"yv"}},    {"yue", {"yveh"}},
    {"yuan", {"yvan"}}, {"yun", {"yvn"}},       {"yong", {"yung"}}, {"ge", {"ko"}},    {"ke", {"ko"}},
    {"he", {"ho"}},     {"guo", {"kuo"}},       {"kuo", {"kuo"}},   {"gui", {"kuei"}}, {"kui", {"kuei"}},
    {"huo", {"huo"}},   {"shuo", {"shuo"}},
};

constexpr Rule kWadeGilesInitials[] = {
    {"zh", {"ch"}}, {"ch", {"ch"}}, {"sh", {"sh"}}, {"b", {"p"}}, {"p", {"p"}},  {"m", {"m"}},  {"f", {"f"}},
    {"d", {"t"}},   {"t", {"t"}},   {"n", {"n"}},   {"l", {"l"}}, {"g", {"k"}},  {"k", {"k"}},  {"h", {"h"}},
    {"j", {"ch"}},  {"q", {"ch"}},  {"x", {"hs"}},  {"r", {"j"}}, {"z", {"ts"}}, {"c", {"ts"}}, {"s", {"s"}},
};

// Finals that change; every other final is written as in pinyin. After j, q
// and x pinyin's u is ü.
constexpr Rule kWadeGilesFinals[] = {
    {"iong", {"iung"}}, {"ong", {"ung"}}, {"ian", {"ien"}}, {"ie", {"ieh"}},
    {"uo", {"o"}},      {"ve", {"veh"}},  {"ue", {"veh"}},
};

bool IsJqx(std::string_view initial)
{
    return initial == "j" || initial == "q" || initial == "x";
}

std::string WadeGilesFinal(std::string_view initial, std::string_view final)
{
    std::string written(final);
    if (const Rule* rule = LongestMatch(kWadeGilesFinals, final, true))
        written = std::string(rule->to.front());
    if (IsJqx(initial) && !written.empty() && written.front() == 'u')
        written.front() = 'v';
    return written;
}

// "v" stands for ü: a passport writes it "u", a keyboard "v".
std::vector<std::string> UmlautForms(std::vector<std::string> spellings)
{
    std::vector<std::string> forms;
    for (std::string& spelling : spellings) {
        std::string plain = spelling;
        std::replace(plain.begin(), plain.end(), 'v', 'u');
        AddOnce(forms, std::move(spelling));
        AddOnce(forms, std::move(plain));
    }
    return forms;
}

// ---- Hong Kong ----------------------------------------------------------
// Source: the Hong Kong Government Cantonese Romanisation of personal names,
// as tabulated against Jyutping by the Linguistic Society of Hong Kong
// (Jyutping scheme, 1993) and in the directories that use it; where usage
// varies (ch or ts, Chau or Chow, Lee or Li) each variant is listed.

constexpr Rule kHongKongSyllables[] = {
    {"si", {"sze", "si", "see"}},
    {"zi", {"tsz", "chi", "tze"}},
    {"ci", {"tsz", "chi", "tze"}},
};

constexpr Rule kHongKongInitials[] = {
    {"gw", {"kw"}},      {"kw", {"kw"}},      {"ng", {"ng"}},     {"b", {"p"}}, {"p", {"p"}},
    {"m", {"m"}},        {"f", {"f"}},        {"d", {"t"}},       {"t", {"t"}}, {"n", {"n"}},
    {"l", {"l"}},        {"g", {"k"}},        {"k", {"k"}},       {"h", {"h"}}, {"w", {"w"}},
    {"z", {"ch", "ts"}}, {"c", {"ch", "ts"}}, {"s", {"s", "sh"}}, {"j", {"y"}},
};

constexpr Rule kHongKongFinals[] = {
    {"aa", {"a"}},
    {"aai", {"ai"}},
    {"aau", {"au"}},
    {"aam", {"am"}},
    {"aan", {"an"}},
    {"aang", {"ang"}},
    {"aap", {"ap"}},
    {"aat", {"at"}},
    {"aak", {"ak"}},
    {"ai", {"ai"}},
    {"au", {"au", "ow"}},
    {"am", {"am", "um"}},
    {"an", {"an"}},
    {"ang", {"ang"}},
    {"ap", {"ap"}},
    {"at", {"at"}},
    {"ak", {"ak"}},
    {"e", {"e"}},
    {"ei", {"ei", "ee", "i"}},
    {"eu", {"eu"}},
    {"em", {"em"}},
    {"eng", {"eng"}},
    {"ep", {"ep"}},
    {"ek", {"ek"}},
    {"i", {"i", "ee"}},
    {"iu", {"iu"}},
    {"im", {"im"}},
    {"in", {"in"}},
    {"ing", {"ing"}},
    {"ip", {"ip"}},
    {"it", {"it"}},
    {"ik", {"ik"}},
    {"o", {"o"}},
    {"oi", {"oi", "oy"}},
    {"ou", {"o", "ou"}},
    {"on", {"on"}},
    {"ong", {"ong"}},
    {"ot", {"ot"}},
    {"ok", {"ok"}},
    {"oe", {"eu"}},
    {"oeng", {"eung"}},
    {"oek", {"euk"}},
    {"eoi", {"ui"}},
    {"eon", {"un", "eun"}},
    {"eot", {"ut"}},
    {"u", {"u", "oo"}},
    {"ui", {"ui", "ooi"}},
    {"un", {"un", "oon"}},
    {"ung", {"ung"}},
    {"ut", {"ut", "oot"}},
    {"uk", {"uk"}},
    {"yu", {"u", "ue"}},
    {"yun", {"un", "uen"}},
    {"yut", {"ut", "uet"}},
};

}  // namespace

std::vector<std::string> WadeGilesSpellings(std::string_view pinyin)
{
    if (pinyin.empty())
        return {};
    if (const Rule* whole = LongestMatch(kWadeGilesSyllables, pinyin, true))
        return UmlautForms(Combined(Forms(nullptr), Forms(whole)));
    const Rule* initial = LongestMatch(kWadeGilesInitials, pinyin, false);
    const std::string_view initialText = initial ? initial->from : std::string_view();
    const std::string_view final = pinyin.substr(initialText.size());
    if (final.empty())
        return {};
    const std::string written = WadeGilesFinal(initialText, final);
    return UmlautForms(Combined(Forms(initial), {written}));
}

std::vector<std::string> HongKongSpellings(std::string_view jyutping)
{
    if (jyutping.empty())
        return {};
    if (const Rule* whole = LongestMatch(kHongKongSyllables, jyutping, true))
        return Combined(Forms(nullptr), Forms(whole));
    // The syllabic nasals stand alone: 吴 ng, 唔 m.
    if (jyutping == "ng" || jyutping == "m")
        return {std::string(jyutping)};
    const Rule* initial = LongestMatch(kHongKongInitials, jyutping, false);
    const std::string_view final = jyutping.substr(initial ? initial->from.size() : 0);
    const Rule* finalRule = LongestMatch(kHongKongFinals, final, true);
    if (!finalRule)
        return {};
    return Combined(Forms(initial), Forms(finalRule));
}
