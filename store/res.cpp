/*
 * Writes a linked resource to disk as a working copy and later deletes that copy. A write drops
 * the note of an earlier copy under the same name first, and makes a new one only once all bytes
 * are written and the file is closed, so a failed write leaves no note behind. A failed write is
 * thrown as an exception, while a failed delete shows only in the last error.
 */
#include "store/res.h"

#include "system/FileSystem.h"
#include "system/Resources.h"
#include "system/WrittenCopies.h"

#include <cstring>

EStreamError::EStreamError(const QString& message) : std::runtime_error(message.toStdString()) {}

namespace {

QString systemErrorText(DWORD error)
{
    return QString::fromLocal8Bit(std::strerror(static_cast<int>(error)));
}

}  // namespace

void ExtractResourceToFile(const QString& resourceName, const QString& resourceType, const QString& fileName)
{
    const std::optional<ResourceView> resource = FindResourceView(resourceName, resourceType);
    if (!resource)
        throw EResNotFound(QStringLiteral("Resource %1 of type %2 not found").arg(resourceName, resourceType));
    ForgetWrittenCopy(fileName);
    ExclusiveFile file;
    if (!file.Create(fileName))
        throw EFCreateError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, systemErrorText(GetLastError())));
    const std::ptrdiff_t written = file.Write(resource->data(), resource->size());
    // Closed before the check, so that a failing close counts as a failed write too.
    const bool closed = file.Close();
    if (written < 0 || static_cast<std::size_t>(written) != resource->size() || !closed)
        throw EWriteError(QStringLiteral("Stream write error on \"%1\" (%2 of %3 bytes)")
                              .arg(fileName)
                              .arg(written)
                              .arg(resource->size()));
    NoteWrittenCopy(fileName, {reinterpret_cast<const unsigned char*>(resource->data()), resource->size()});
}

QString WorkingCopyIn(const QString& folder)
{
    if (folder.isEmpty())
        throw std::runtime_error("The per-user runtime folder (XDG_RUNTIME_DIR) is missing or not private");
    return folder + QStringLiteral("/_.dll");
}

void DeleteWorkingCopy(const QString& fileName)
{
    if (DeleteFile(fileName)) {
        ForgetWrittenCopy(fileName);
        return;
    }
    // Kept now, because the calls below may set an error of their own.
    const DWORD error = GetLastError();
    const DWORD attributes = GetFileAttributes(fileName);
    const DWORD directoryLink = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    // INVALID_FILE_ATTRIBUTES has all bits set and would pass the mask test, so it is ruled out
    // first.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & directoryLink) == directoryLink
        && RemoveDirectory(fileName))
        return;
    SetLastError(error);
}
