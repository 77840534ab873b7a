#pragma once
// The documented shape of the shipped database that the stand-in reproduces.

#include <cstddef>

namespace standin {

constexpr int kFirstId = 21565;
constexpr int kRecordCount = 1346;
constexpr int kNullTextId = 22713;
constexpr int kSurnameTitleId = 22677;
constexpr char16_t kSurnameTitle[] = u"姓";

// 980 cipher blocks, the longest stored text (15680 hex digits).
constexpr std::size_t kLongestTextBytes = std::size_t{980} * 8;

}  // namespace standin
