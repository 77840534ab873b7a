#pragma once
// What the keyword search compares: the keyword made into a LIKE pattern, and
// the SQL functions that give each record's title and shown text in the form
// the pattern is matched against.

#include <QString>

class TADOConnection;

// The typed keyword without any "姓", "*" or " " (U+0020); nothing else changes.
QString SearchTerm(const QString& keyword);

// The escape character of every search pattern.
inline constexpr char16_t kLikeEscape = u'\\';

// "%term%" for LIKE ... ESCAPE kLikeEscape: "%", "_" and the escape character
// in the term match only themselves. Case-folded, as the compared texts are,
// so that letters match without regard to case.
QString ContainingPattern(const QString& term);

// Registers the functions the search statement calls: SearchTitle(标题) and
// SearchShownText(内容), the latter deciphering a record once per connection.
void RegisterSearchFunctions(TADOConnection& connection);

// Every record whose title or shown text matches the parameter :pattern.
extern const QString kSearchStatement;
