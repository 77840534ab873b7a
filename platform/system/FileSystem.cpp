#include "system/FileSystem.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

thread_local DWORD lastError = ERROR_SUCCESS;

QByteArray nativePath(const QString& path)
{
    return QFile::encodeName(path);
}

bool fail(int error)
{
    SetLastError(static_cast<DWORD>(error));
    return false;
}

bool failWithErrno()
{
    return fail(errno);
}

// A link whose target (followed) is a directory.
bool isDirectoryLink(const QByteArray& path, const struct stat& linkStat)
{
    struct stat target = {};
    return S_ISLNK(linkStat.st_mode) && ::stat(path.constData(), &target) == 0 && S_ISDIR(target.st_mode);
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Opens the name without following a last-component link and without blocking
// on a FIFO; the descriptor is returned in blocking mode.
int openNoFollow(const QByteArray& path, int flags, mode_t mode = 0)
{
    const int fd = ::open(path.constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd >= 0)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Takes the lock without waiting; a lock held elsewhere is a sharing violation.
bool lockNow(int fd, int operation)
{
    if (::flock(fd, operation | LOCK_NB) == 0)
        return true;
    return fail(errno == EWOULDBLOCK ? static_cast<int>(ERROR_SHARING_VIOLATION) : errno);
}

bool closeFd(int& fd)
{
    const int rc = ::close(fd);
    fd = -1;
    return rc == 0 || failWithErrno();
}

// Unlinks a regular file while holding its exclusive lock, so a file that a
// reader holds stays where it is.
bool deleteLockedFile(const QByteArray& path, const struct stat& named)
{
    int fd = openNoFollow(path, O_RDONLY);
    if (fd < 0)
        return failWithErrno();
    struct stat opened = {};
    bool ok = ::fstat(fd, &opened) == 0 ? sameFile(opened, named) || fail(EAGAIN) : failWithErrno();
    ok = ok && lockNow(fd, LOCK_EX) && (::unlink(path.constData()) == 0 || failWithErrno());
    const int saved = static_cast<int>(GetLastError());
    ::close(fd);
    SetLastError(static_cast<DWORD>(saved));
    return ok;
}

// Opens a regular file without following links and takes its lock without
// waiting. Returns the descriptor, or -1 with the last error set and nothing
// left open.
int openLockedRegularFile(const QString& path, int flags, int lockOperation)
{
    const int fd = openNoFollow(nativePath(path), flags, 0600);
    if (fd < 0) {
        failWithErrno();
        return -1;
    }
    struct stat opened = {};
    bool ok = ::fstat(fd, &opened) == 0 || failWithErrno();
    ok = ok && (S_ISREG(opened.st_mode) || fail(EACCES));
    ok = ok && lockNow(fd, lockOperation);
    if (ok)
        return fd;
    const DWORD saved = GetLastError();
    ::close(fd);
    SetLastError(saved);
    return -1;
}

}  // namespace

DWORD GetLastError()
{
    return lastError;
}

void SetLastError(DWORD error)
{
    lastError = error;
}

bool DeleteFile(const QString& path)
{
    const QByteArray native = nativePath(path);
    struct stat named = {};
    if (::lstat(native.constData(), &named) != 0)
        return failWithErrno();
    if (S_ISDIR(named.st_mode) || isDirectoryLink(native, named))
        return fail(EISDIR);
    if (S_ISREG(named.st_mode))
        return deleteLockedFile(native, named);
    // A link to a file, a dangling link, a FIFO or socket: the name goes.
    return ::unlink(native.constData()) == 0 || failWithErrno();
}

DWORD GetFileAttributes(const QString& path)
{
    const QByteArray native = nativePath(path);
    struct stat named = {};
    if (::lstat(native.constData(), &named) != 0) {
        failWithErrno();
        return INVALID_FILE_ATTRIBUTES;
    }
    if (S_ISDIR(named.st_mode))
        return FILE_ATTRIBUTE_DIRECTORY;
    if (isDirectoryLink(native, named))
        return FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    if (S_ISLNK(named.st_mode))
        return FILE_ATTRIBUTE_REPARSE_POINT;
    return FILE_ATTRIBUTE_NORMAL;
}

bool RemoveDirectory(const QString& path)
{
    const QByteArray native = nativePath(path);
    struct stat named = {};
    if (::lstat(native.constData(), &named) != 0)
        return failWithErrno();
    if (isDirectoryLink(native, named))
        return ::unlink(native.constData()) == 0 || failWithErrno();
    if (!S_ISDIR(named.st_mode))
        return fail(ENOTDIR);
    return ::rmdir(native.constData()) == 0 || failWithErrno();
}

ExclusiveFile::~ExclusiveFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool ExclusiveFile::Create(const QString& path)
{
    if (fd_ >= 0)
        return fail(EBADF);
    // No O_TRUNC: the file is emptied only after the lock is ours.
    const int fd = openLockedRegularFile(path, O_WRONLY | O_CREAT, LOCK_EX);
    if (fd < 0)
        return false;
    if (::ftruncate(fd, 0) != 0) {
        failWithErrno();
        const DWORD saved = GetLastError();
        ::close(fd);
        SetLastError(saved);
        return false;
    }
    fd_ = fd;
    return true;
}

std::ptrdiff_t ExclusiveFile::Write(const void* data, std::size_t size)
{
    if (fd_ < 0) {
        fail(EBADF);
        return -1;
    }
    const ssize_t written = ::write(fd_, data, size);
    if (written < 0)
        failWithErrno();
    return written;
}

bool ExclusiveFile::Close()
{
    return fd_ < 0 || closeFd(fd_);
}

SharedFileLock::~SharedFileLock()
{
    Release();
}

bool SharedFileLock::Acquire(const QString& path)
{
    Release();
    fd_ = openLockedRegularFile(path, O_RDONLY, LOCK_SH);
    return fd_ >= 0;
}

void SharedFileLock::Release()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}
