#pragma once
// Jet 4 text values: UTF-16LE, or the FF FE "Unicode compression" form where it is
// shorter and can represent the string.

#include <QString>

#include "Bytes.h"

namespace jet {

// Access compresses no string longer than this many characters.
inline constexpr qsizetype kMaxCompressedChars = 1024;

Bytes encodeUncompressed(const QString& text);
// Compressed form if allowed and shorter, otherwise UTF-16LE.
Bytes encodeText(const QString& text, bool compressionAllowed);

}  // namespace jet
