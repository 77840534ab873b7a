#pragma once
// Spellings of Chinese syllables used outside mainland China, made from their
// pinyin or Jyutping by published rules, in the forms people write them in
// passports and directories: lower case, without apostrophes or diacritics.

#include <string>
#include <string_view>
#include <vector>

// The Wade-Giles forms of a pinyin syllable (lower case, no tones, ü as "v"),
// as Taiwan's passports write them: "chen" (ch'en) for chen, "hsu" and "hsv"
// (hsü, with ü as a passport and as a keyboard write it) for xu, "tsai" for
// cai. Empty for what is not a pinyin syllable.
std::vector<std::string> WadeGilesSpellings(std::string_view pinyin);

// Taiwan's Tongyong pinyin of a pinyin syllable (as above): "jhang" for
// zhang, "sie" for xie, "ciou" for qiu, "syu" for xu, "lyu" for lv, "fong"
// for feng, "wun" for wen, "jhih" for zhi. Empty for what is not a pinyin
// syllable.
std::vector<std::string> TongyongSpellings(std::string_view pinyin);

// A pinyin syllable (as above) as the mainland's passports write it, ü as
// "yu", and as it is typed, ü as "v" or "u": "lyu", "lv" and "lu" for lv;
// "chen" for chen. Empty for what is not a pinyin syllable.
std::vector<std::string> PassportPinyinSpellings(std::string_view pinyin);

// The Hong Kong spellings of a Jyutping syllable (no tones), each variant the
// usual rules allow: "chan" for can, "cheung" and "tseung" for zoeng, "chau"
// and "chow" for zau.
std::vector<std::string> HongKongSpellings(std::string_view jyutping);
