#pragma once
// Which form a stored record text takes in the source format: its plain text,
// when kelvaro-mkdb would encipher that text back into exactly the stored
// digits, or else the digits themselves.

#include <QString>

#include <optional>
#include <string>

// The plain text of the stored digits under the key, or nothing when the
// digits do not come back from it: not hex, an odd count, lower case, another
// key, a zero byte inside, bytes past the text, bytes code page 936 cannot read.
std::optional<QString> PlainTextOf(const QString& stored, const std::string& keyText);
