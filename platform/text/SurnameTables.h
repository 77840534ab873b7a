#pragma once
// The tables of surnames and their spellings that SurnameSpellings.h reads,
// each in its own file with its sources.

#include "text/SpellingRules.h"

#include <span>

namespace spelling {

std::span<const Rule> KoreanPassportSyllables();  // from: a Revised Romanization
std::span<const Rule> KoreanCompoundSurnames();
std::span<const Rule> VietnameseSurnames();
std::span<const Rule> SingaporeMalaysiaSurnames();
std::span<const Rule> HongKongSurnames();

}  // namespace spelling
