#pragma once
// How common a surname is, for ordering titles that match a search equally
// well: a rank from its place among the commonest surnames by population (0
// the commonest), or kUnrankedSurname for one outside the table.

#include <QString>

inline constexpr int kUnrankedSurname = 999;

// The rank of the surname that title (white space left out) names, and
// foldedTitle, the same folded for search: twice its place as written in the
// table, and one more for another form of it (於 for 于, 陳 for 陈).
int SurnameRank(const QString& title, const QString& foldedTitle);
