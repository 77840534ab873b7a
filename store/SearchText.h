#pragma once
// What the keyword search compares: the keyword made into a LIKE pattern, and
// the SQL functions that give each record's title and shown text in the form
// the pattern is matched against.

#include <QString>

#include <string>

#include "KelvaroSettings.h"

class TADOConnection;

// The text the keyword box holds until the user clicks it.
extern const QString kKeywordPlaceholder;

// Whether the typed keyword is one to search for: neither empty nor the
// placeholder. For any other the search says "请输入搜索关键词！".
bool IsSearchKeyword(const QString& keyword);

// The typed keyword without any "姓", "*" or " " (U+0020); nothing else changes.
QString SearchTerm(const QString& keyword);

// The escape character of every search pattern.
inline constexpr char16_t kLikeEscape = u'\\';

// "%term%" for LIKE ... ESCAPE kLikeEscape: "%", "_" and the escape character
// in the term match only themselves. Folded for search, as the compared texts
// are, so that letters match without regard to case and traditional
// characters as simplified ones.
QString ContainingPattern(const QString& term);

// Registers the functions the search statements call: SearchShownText(内容),
// computed for every record of the column at once, on every core, when a
// statement first asks for it, and kept for the connection; the shown text
// deciphered under contentKey (code page 936 bytes); and
// TitleRank(标题, term), how well the title matches (SearchRank.h).
void RegisterSearchFunctions(TADOConnection& connection, const std::string& contentKey = KelvaroSettings::ContentKey);

// Every record whose title matches the parameter :term (as typed, folded, or
// by its readings) or whose shown text matches :pattern, the best match first
// (SearchRank.h), table order breaking ties.
extern const QString kSearchStatement;

class TADOQuery;
// Puts the statement for term into the query and binds its parameters.
void SetSearchStatement(TADOQuery& query, const QString& term);

// What a search for the typed keyword lists, as a statement on connection:
// registers the search functions there and sets query's statement; the
// caller opens it. kelvaro-dump --search comes here; the window registers the
// functions once, when it makes its connection, and sets the statement for
// SearchTerm(keyword) itself, so that both list the same. keyword must be one
// IsSearchKeyword accepts; contentKey as for RegisterSearchFunctions.
void PrepareSearch(TADOConnection& connection, TADOQuery& query, const QString& keyword,
                   const std::string& contentKey = KelvaroSettings::ContentKey);
