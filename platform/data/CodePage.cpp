#include "CodePage.h"
// Placeholder; the iconv implementation replaces it.
std::string AnsiFromText(const QString&) { return {}; }
QString TextFromAnsi(const std::string&) { return {}; }
std::optional<std::string> AnsiFromTextStrict(const QString&) { return std::nullopt; }
