#pragma once
// How the database tools write their output: a file appears complete or not
// at all, every write's result is checked, and an output that is one of the
// inputs is refused before anything is written.

#include <QString>

#include <cstddef>
#include <functional>
#include <string>

namespace tools {

// write fills the file open on the descriptor it is given. A regular file (or
// a new one) is written to a temporary file in the same folder, renamed over
// the target at the end; a device or FIFO that exists is written to directly.
// Returns an error text, empty on success; exceptions from write pass through.
// On failure the target is untouched and no temporary file remains.
std::string replaceFile(const QString& path, const std::function<void(int fd)>& write);

// Writes every byte or throws std::system_error (a full disk among others).
void writeAll(int fd, const char* data, std::size_t size);

// Whether the two names lead to one file (links followed); false when either
// does not exist.
bool sameFile(const QString& a, const QString& b);
// Whether the open descriptor is the file the name leads to.
bool sameFile(int fd, const QString& name);

}  // namespace tools
