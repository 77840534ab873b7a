/*
 * Holds the display name and place of each spelling system and builds one label from a set of
 * system bits. SpellingLabel first gathers the places under each name, then joins the names whose
 * places are equal. The table's order carries through both steps and so sets the order of the
 * label.
 */
#include "text/SpellingSystems.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// One text for all the Straits rows, so that their places compare equal and their names are
// joined.
constexpr std::string_view kStraits = "新加坡、马来西亚";

}  // namespace

extern const std::array<SpellingSystemLabel, 14> kSpellingSystemLabels = {{
    {SpellingSystem::Pinyin, "普通话", ""},
    {SpellingSystem::PassportPinyin, "汉语拼音", "护照"},
    {SpellingSystem::WadeGiles, "威妥玛拼音", "台湾护照"},
    {SpellingSystem::Tongyong, "通用拼音", "台湾"},
    {SpellingSystem::Jyutping, "粤语", ""},
    {SpellingSystem::HongKong, "粤语", "香港"},
    {SpellingSystem::Korean, "韩语", ""},
    {SpellingSystem::Vietnamese, "越南语", ""},
    {SpellingSystem::Hokkien, "闽南语", kStraits},
    {SpellingSystem::Teochew, "潮州话", kStraits},
    {SpellingSystem::Hakka, "客家话", kStraits},
    {SpellingSystem::Hainanese, "海南话", kStraits},
    {SpellingSystem::Foochow, "福州话", kStraits},
    {SpellingSystem::MalaysianCantonese, "粤语", kStraits},
}};
// Counted from the last enumerator, so a system added after MalaysianCantonese must take its place
// here.
static_assert(kSpellingSystemLabels.size() == static_cast<std::size_t>(SpellingSystem::MalaysianCantonese) + 1,
              "a label for every system");

std::string SpellingLabel(SpellingSystems systems)
{
    // Each name once, with every place that writes it so ("粤语" of Hong Kong
    // and of the Straits); names written in the same places share them.
    std::vector<std::pair<std::string_view, std::vector<std::string_view>>> placesOf;  // by name
    for (const SpellingSystemLabel& each : kSpellingSystemLabels) {
        if (!(systems & SystemBit(each.system)))
            continue;
        auto named =
            std::find_if(placesOf.begin(), placesOf.end(), [&](const auto& entry) { return entry.first == each.name; });
        // insert may move the vector's storage, so named is taken from its result.
        if (named == placesOf.end())
            named = placesOf.insert(placesOf.end(), {each.name, {}});
        if (!each.where.empty())
            named->second.push_back(each.where);
    }
    std::string label;
    std::vector<bool> told(placesOf.size());
    for (std::size_t i = 0; i < placesOf.size(); ++i) {
        if (told[i])
            continue;
        std::string names;
        // The whole lists of places must agree. Hong Kong's and Malaysian Cantonese with Hokkien
        // give "粤语（香港、新加坡、马来西亚）；闽南语（新加坡、马来西亚）": 粤语 has two places and stays apart.
        for (std::size_t j = i; j < placesOf.size(); ++j)
            if (!told[j] && placesOf[j].second == placesOf[i].second) {
                names += (names.empty() ? "" : "、") + std::string(placesOf[j].first);
                told[j] = true;
            }
        std::string places;
        for (const std::string_view place : placesOf[i].second)
            places += (places.empty() ? "" : "、") + std::string(place);
        label += (label.empty() ? "" : "；") + names + (places.empty() ? "" : "（" + places + "）");
    }
    return label;
}
