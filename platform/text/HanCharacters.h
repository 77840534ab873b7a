#pragma once
// What Unicode's Unihan database says of a Han character, as the search uses
// it. Constant data compiled into the program: nothing is read or built at
// start.

#include <string_view>

// The one member of c's group of forms that every member folds to (陳 and 陈
// to 陈; 鍾, 锺, 鐘 and 钟 to 钟), or c. Always of c's UTF-16 width.
char32_t SimplifiedCharacter(char32_t c);

// Every Mandarin reading of c in today's use in pinyin, the most usual first,
// lower case, without tones, ü as "v", apart by single spaces: 乐 "le yue".
// Empty for a character without one.
std::string_view MandarinSyllables(char32_t c);

// c's other Mandarin readings, as MandarinSyllables: those only the
// historical dictionary gives, and those only another form of c has (萬 "mo",
// from 万).
std::string_view RareMandarinSyllables(char32_t c);

// c's Cantonese readings in Jyutping, without tones: 陈 "can". Empty for a
// character without one.
std::string_view CantoneseSyllables(char32_t c);

// c's Korean readings, Hangul syllables in UTF-8 apart by single spaces, those
// of its traditional form first: 李 "리 이", 陈 "진" (from 陳). Empty for a
// character without one.
std::string_view HangulSyllables(char32_t c);

// c's Sino-Vietnamese readings, lower case, without marks, đ as "d", those of
// its traditional form first: 阮 "nguyen", 邓 "dang" (from 鄧). Empty for a
// character without one.
std::string_view VietnameseSyllables(char32_t c);

// Whether text is a syllable that some character is read in Mandarin: "yang",
// not "yan g" or "g".
bool IsMandarinSyllable(std::string_view text);
