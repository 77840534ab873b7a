#pragma once
// The plain texts of the stand-in: Chinese sentences about a record's title that
// say they are sample content, joined by "<br>", sized exactly in GBK bytes.

#include "SplitMix64.h"

#include <QString>
#include <cstddef>

// Length of the text in code page 936; throws std::runtime_error when some
// character has no form there.
std::size_t GbkLength(const QString& text);

// The title as running text names it: parts separated by U+3000 become a list,
// a line break inside the title is dropped.
QString TitleInText(const QString& title);

// A sample text for the record, exactly gbkBytes long in code page 936. Throws
// std::runtime_error when not even the shortest form fits.
QString BuildSampleText(const QString& title, int id, std::size_t gbkBytes, SplitMix64& rng);
