#pragma once
// ICU's transliterators, each made the first time it is asked for (they take
// a while to build) and kept for the life of the program. Single-threaded use:
// the program's text work all runs on the main thread.
// Both throw std::runtime_error when ICU cannot make the transliterator.

#include <QString>

// Traditional characters as simplified ones ("Hant-Hans"); other text unchanged.
QString ToSimplified(const QString& text);

// The pinyin of a Chinese name, read as names are read ("Han-Latin/Names":
// 单 shàn, 曾 zēng as surnames), tone marks kept, syllables apart by one space.
// Characters that are not Han come through unchanged.
QString NameReading(const QString& text);
