#pragma once
// The Korean and Vietnamese readings of a character, as Unihan gives them
// (kHangul, kVietnamese), in the forms the character table keeps: Hangul
// syllables, and Vietnamese letters without their marks.

#include "UnihanFields.h"

#include <string>
#include <string_view>
#include <vector>

namespace unihan {

struct SinoxenicReadings {
    std::vector<std::string> hangul;      // "리", "이"
    std::vector<std::string> vietnamese;  // "nguyen"
};

// Whether the field is one of the two this file reads.
bool IsSinoxenicField(std::string_view name);

// Takes a kHangul or kVietnamese field's readings into readings.
void ReadSinoxenicField(const Field& field, SinoxenicReadings& readings);

// "려:0N" -> "려": a kHangul reading without its sources. Throws
// std::runtime_error unless it is one Hangul syllable.
std::string HangulSyllable(std::string_view reading);

// "nguyễn" -> "nguyen", "Đặng" -> "dang": lower case, without tone marks or
// the marks of ă, â, ê, ô, ơ, ư, đ as d. Throws std::runtime_error for a letter
// it does not know.
std::string VietnameseSyllable(std::string_view reading);

// One of the two lists of readings.
using SinoxenicField = std::vector<std::string> SinoxenicReadings::*;

// The readings of a character's forms (the others first, so that a
// simplified character takes those of its traditional form), each once.
std::vector<std::string> MergedReadings(const std::vector<const SinoxenicReadings*>& forms, SinoxenicField field);

}  // namespace unihan
