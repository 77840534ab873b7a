#pragma once
// How a Latin search term finds a title by the way its surname is said: the
// term, without case, tones, apostrophes or hyphens, spells the title's first
// k characters (k >= 1) syllable by syllable, in one of these:
//   - pinyin, any reading Unihan gives each character (乐 yue or le), each
//     syllable whole or cut short down to its first letter: "ouyang", "ouy",
//     "oy" for 欧阳; a part that is a syllable of its own is taken as that
//     syllable, so "chen" finds 陈 and not 成 (cheng), "ouya" not 欧阳;
//   - Wade-Giles as Taiwan's passports write it: "chang" 张, "hsu" 许;
//   - Cantonese, in Jyutping or as Hong Kong writes it: "can" or "chan" 陈.
// The last two whole syllables only.

#include <QString>

#include <string_view>

// The title's spellings in the form ReadsAs takes: per system, the
// characters apart by spaces and each character's syllables apart by
// commas, the systems apart by "/", pinyin first. Characters without a
// Mandarin reading (not Han) are left out. Empty for a title without one.
QString TitleReadings(const QString& title);

// Whether key (as ReadingKey gives it) spells the first characters of the
// title that readings (as TitleReadings gives it) stands for.
bool ReadsAs(std::string_view readings, std::string_view key);

// A term made only of Latin letters, with or without tone marks, tone
// digits (1-6, for Jyutping too), apostrophes (Ch'en) or hyphens (Ou-yang),
// ü written as ü, v or u:, in the form ReadsAs compares ("Lü3" gives "lv");
// a null string for any other term.
QString ReadingKey(const QString& term);
