#pragma once
// Writes a file so that it appears complete or not at all: the bytes go to a
// temporary file in the same folder, which is renamed over the target at the end.

#include <QString>

#include <string>

#include "Bytes.h"

namespace mkdb {

// Returns an error text, empty on success. On failure the target is untouched
// and no temporary file remains.
std::string replaceFile(const QString& path, const jet::Bytes& bytes);

}  // namespace mkdb
