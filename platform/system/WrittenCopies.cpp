/*
 * Maps a normalized path to the pointer and size last noted for it, in one process-wide table
 * behind one mutex.
 */
#include "system/WrittenCopies.h"

#include <QDir>
#include <QFileInfo>

#include <map>
#include <mutex>

namespace {

std::mutex& lock()
{
    static std::mutex mutex;
    return mutex;
}

std::map<QString, WrittenBytes>& copies()
{
    static std::map<QString, WrittenBytes> byPath;
    return byPath;
}

// One name for a file however the caller spelled its path.
QString key(const QString& fileName)
{
    // Links stay unresolved and relative names follow the current directory: in /tmp, a/../b
    // becomes /tmp/b.
    return QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
}

}  // namespace

void NoteWrittenCopy(const QString& fileName, WrittenBytes bytes)
{
    const std::scoped_lock guard(lock());
    copies()[key(fileName)] = bytes;
}

void ForgetWrittenCopy(const QString& fileName)
{
    const std::scoped_lock guard(lock());
    copies().erase(key(fileName));
}

std::optional<WrittenBytes> WrittenCopyOf(const QString& fileName)
{
    const std::scoped_lock guard(lock());
    const auto found = copies().find(key(fileName));
    // Returns a copy of the pointer and size, unaffected when the entry is later replaced or
    // erased.
    return found == copies().end() ? std::nullopt : std::optional(found->second);
}
