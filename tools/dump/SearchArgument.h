#pragma once
// The term of "--search TERM" as the command line gives it.

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <string>

// The term, or nothing with problem saying why the search cannot take it:
// bytes that are not UTF-8, a NUL, no keyword the window would search for
// (IsSearchKeyword), or more characters than a search pattern holds.
std::optional<QString> SearchArgument(QByteArrayView bytes, std::string& problem);
