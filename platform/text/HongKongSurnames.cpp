// Hong Kong's surname spellings that its romanisation rules (Romanization.cpp,
// HongKongSpellings) do not make from the Jyutping: the irregular ones, and
// the surname readings Unihan's kCantonese lacks (区 as a surname is au1,
// 易 jik6).
// Source: the names as Hong Kong's own registers print them, for example the
// Legislative Council's lists of its members (Ip 叶, Law 罗, Au 区) and the
// Government Telephone Directory; the list of surnames in the Hong Kong
// Government's Cantonese romanisation, as the Linguistic Society of Hong Kong
// sets it against Jyutping (粤语拼音字表, 2002). Written by us from those.

#include "text/SurnameTables.h"

namespace spelling {

namespace {

constexpr SpellingSystems kHongKong = SystemBit(SpellingSystem::HongKong);

constexpr Rule kSurnames[] = {
    {"罗", "law loh", {}, kHongKong},   {"叶", "ip", {}, kHongKong},    {"区", "au ow", {}, kHongKong},
    {"余", "yee", {}, kHongKong},       {"杨", "young", {}, kHongKong}, {"左", "chor", {}, kHongKong},
    {"柯", "or", {}, kHongKong},        {"易", "yik", {}, kHongKong},   {"司徒", "seto", {}, kHongKong},
    {"欧阳", "auyeung", {}, kHongKong},
};

}  // namespace

std::span<const Rule> HongKongSurnames()
{
    return kSurnames;
}

}  // namespace spelling
