#pragma once
// The systems a surname is spelled in, beside the characters themselves, and
// the short label that tells a reader which one made a spelling ("Tan ·
// 闽南语、潮州话（新加坡、马来西亚）").

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

enum class SpellingSystem : std::uint8_t {
    Pinyin,             // 陈 chen
    PassportPinyin,     // 吕 lyu: ü as the mainland's passports write it
    WadeGiles,          // 张 chang, as Taiwan's passports write it
    Tongyong,           // 张 jhang: Taiwan's Tongyong pinyin
    Jyutping,           // 陈 can
    HongKong,           // 陈 chan, 叶 ip
    Korean,             // 金 gim, kim
    Vietnamese,         // 阮 nguyen
    Hokkien,            // Singapore's and Malaysia's: 陈 tan
    Teochew,            // 王 heng
    Hakka,              // 陈 chin
    Hainanese,          // 符 foo
    Foochow,            // 陈 ting
    MalaysianCantonese  // 梁 leong
};

// A set of systems, one bit each: SystemBit(SpellingSystem::Hokkien) | ...
using SpellingSystems = std::uint32_t;
constexpr SpellingSystems SystemBit(SpellingSystem system)
{
    return SpellingSystems{1} << static_cast<unsigned>(system);
}

// A system's label: its name, and where it is written so when that belongs to
// it ("粤语" and "香港" for Hong Kong's spellings).
struct SpellingSystemLabel {
    SpellingSystem system;
    std::string_view name;
    std::string_view where;  // empty for none
};

// Every system's label, in the order of SpellingSystem.
extern const std::array<SpellingSystemLabel, 14> kSpellingSystemLabels;

// The label of a spelling that the systems share: the names of those written
// in the same place together, "闽南语、潮州话（新加坡、马来西亚）", the groups
// apart by "；" ("韩语；闽南语（新加坡、马来西亚）"). Empty for no system.
std::string SpellingLabel(SpellingSystems systems);

// A spelling of a character (or of a surname of several characters): lower
// case ASCII letters, without marks; and the systems that spell it so.
struct Spelling {
    std::string text;
    SpellingSystems systems = 0;
    bool operator==(const Spelling&) const = default;
};

// A whole spelling of the first characters of a title, a surname of two
// characters or more: 司徒 "seto", 南宫 "namgung".
struct CompoundSpelling {
    std::size_t characters = 0;
    std::string text;
    SpellingSystems systems = 0;
    bool operator==(const CompoundSpelling&) const = default;
};
