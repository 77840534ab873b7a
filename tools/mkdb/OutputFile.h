#pragma once
// Writes a file so that it appears complete or not at all: the bytes go to a
// temporary file in the same folder, which is renamed over the target at the end.

#include <QString>

#include <functional>
#include <string>

namespace mkdb {

// write fills the temporary file open on the descriptor it is given. Returns an
// error text, empty on success; exceptions from write pass through. On failure
// the target is untouched and no temporary file remains.
std::string replaceFile(const QString& path, const std::function<void(int fd)>& write);

}  // namespace mkdb
