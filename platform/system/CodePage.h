#pragma once
// The program's 8-bit text is always code page 936 (GBK), whatever the locale.

#include <QString>
#include <optional>
#include <string>

// UTF-16 text to GBK bytes. Characters GBK cannot hold become '?'.
std::string AnsiFromText(const QString& text);
// GBK bytes to UTF-16 text. Bytes that do not decode become U+FFFD; never throws.
QString TextFromAnsi(const std::string& bytes);
// UTF-16 text to GBK bytes, or nothing when some character has no GBK form.
std::optional<std::string> AnsiFromTextStrict(const QString& text);
