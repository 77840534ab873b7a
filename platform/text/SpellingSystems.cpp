#include "text/SpellingSystems.h"

namespace {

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
static_assert(kSpellingSystemLabels.size() == static_cast<std::size_t>(SpellingSystem::MalaysianCantonese) + 1,
              "a label for every system");

std::string SpellingLabel(SpellingSystems systems)
{
    std::string label;
    SpellingSystems left = systems;
    for (const SpellingSystemLabel& first : kSpellingSystemLabels) {
        if (!(left & SystemBit(first.system)))
            continue;
        if (!label.empty())
            label += "；";
        // Every system left that is written where this one is, in its group.
        std::string names;
        for (const SpellingSystemLabel& other : kSpellingSystemLabels) {
            if (!(left & SystemBit(other.system)) || other.where != first.where)
                continue;
            names += (names.empty() ? "" : "、") + std::string(other.name);
            left &= ~SystemBit(other.system);
        }
        label += names;
        if (!first.where.empty())
            label += "（" + std::string(first.where) + "）";
    }
    return label;
}
