#pragma once
// How a surname's characters are spelled outside China's mainland, from
// Unihan's Korean and Vietnamese readings and from tables of our own (each
// names its sources): per character, every spelling and the systems that
// write it so; lower-case ASCII letters, without marks. A character is looked
// up as its simplified form: 陳 as 陈.

#include "text/SpellingSystems.h"

#include <string>
#include <string_view>
#include <vector>

// The Revised Romanization of one Hangul syllable standing alone: 김 "gim",
// 박 "bak", 최 "choe", 이 "i", 류 "ryu". Empty for anything else.
std::string RevisedRomanization(char32_t hangul);

// A Hangul syllable as the initial-sound rule (Korean orthography, articles
// 10-12) writes it at the start of a word: 리 as 이, 로 as 노, 녀 as 여; any
// other text as it is.
char32_t InitialSoundRuleForm(char32_t hangul);

// c's Korean spellings: the Revised Romanization of each Hangul reading
// (kHangul, its traditional form's first) and of the form the initial-sound
// rule gives it at the start of a name (리 as 이, 로 as 노), each followed by
// the spellings Korean passports commonly use for a surname read so: 金
// "geum", "keum", "kum", "gim", "kim"; 李 "ri", "i", "lee", "yi", "rhee" ...
std::vector<Spelling> KoreanSpellings(char32_t c);

// c's Vietnamese spellings: its Sino-Vietnamese readings (kVietnamese,
// without marks), then the way the surnames are written that the field lacks
// or gives otherwise: 阮 "nguyen"; 黄 "hoang", "huynh"; 李 "li", "ly".
std::vector<Spelling> VietnameseSpellings(char32_t c);

// The spellings of the surname c in Singapore and Malaysia, each with the
// languages (Hokkien, Teochew, Hakka, Hainanese, Foochow, Cantonese) that
// write it so: 陈 "tan" (Hokkien, Teochew, Hainanese), "chin" (Hakka), "chan"
// (Cantonese), "ting" (Foochow). Empty for a character not among them.
std::vector<Spelling> SingaporeMalaysiaSpellings(char32_t c);

// The Hong Kong spellings of the surname c that the rules from Jyutping
// (HongKongSpellings) do not give: 罗 "law", 叶 "ip", 区 "au".
std::vector<Spelling> HongKongSurnameSpellings(char32_t c);

// Whole spellings of a surname of two characters or more that begins title,
// in every system: 司徒 "seto" (Hong Kong), "seetoh" (Singapore); 南宫
// "namgung", "namkung" (Korean).
std::vector<CompoundSpelling> CompoundSurnameSpellings(std::u32string_view title);
