#pragma once
// How a Latin search term finds titles by their surname's pinyin: the term,
// without tones and case, equals the reading of the title's first k
// characters for some k >= 1, syllable by syllable.

#include <QString>
#include <QStringList>

// The title's syllables as a surname is read, lower case, without tones, ü as
// "v": 诸葛 {"zhu", "ge"}, 单 {"shan"}, 吕 {"lv"}. ICU's name reading, but for
// the surnames it reads otherwise than they are read as surnames.
QStringList SurnameSyllables(const QString& title);

// "|zhu|zhuge|": every reading of the title's first k characters, each between
// bars, so that one LIKE finds whether a term is one of them. Empty for a
// title without syllables.
QString ReadingPrefixes(const QString& title);

// A term made only of Latin letters, with or without tone marks or tone
// digits 1-5, ü written as ü, v or u:, in the syllables' form ("Lü3" gives
// "lv"); a null string for any other term.
QString PinyinKey(const QString& term);
