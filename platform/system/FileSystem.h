#pragma once
// The Windows file primitives the program uses, over POSIX, with a per-thread
// last error that holds errno values. Windows sharing rules are emulated with
// flock advisory locks: a reader holds a shared lock for as long as it has the
// file open; writing a file and deleting it need the exclusive lock, so they
// fail with ERROR_SHARING_VIOLATION while anybody reads it.

#include <QString>

#include <cerrno>
#include <cstddef>
#include <cstdint>

using DWORD = std::uint32_t;

inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr DWORD FILE_ATTRIBUTE_REPARSE_POINT = 0x400;

inline constexpr DWORD ERROR_SUCCESS = 0;
// The file is locked by another open handle (ours or another process's).
inline constexpr DWORD ERROR_SHARING_VIOLATION = EBUSY;

DWORD GetLastError();
void SetLastError(DWORD error);

// Deletes a file, or a link to a file, by name. Fails (EISDIR) on a directory
// and on a link to a directory, and with ERROR_SHARING_VIOLATION while the file
// is locked.
bool DeleteFile(const QString& path);
// Attributes of the name itself, links not followed: INVALID_FILE_ATTRIBUTES
// when missing; DIRECTORY for a directory; DIRECTORY | REPARSE_POINT for a link
// to a directory; REPARSE_POINT for any other link; NORMAL for anything else.
DWORD GetFileAttributes(const QString& path);
// Removes an empty directory, or a link to a directory (the link only).
bool RemoveDirectory(const QString& path);

// A file created, or an existing one replaced, for writing with exclusive
// access. The name's last component is never followed as a link, and an
// existing file is emptied only once the exclusive lock is held, so a file
// that somebody reads is left as it is.
class ExclusiveFile {
public:
    ExclusiveFile() = default;
    ~ExclusiveFile();
    ExclusiveFile(const ExclusiveFile&) = delete;
    ExclusiveFile& operator=(const ExclusiveFile&) = delete;

    // Sets the last error and returns false on failure.
    bool Create(const QString& path);
    // One write call; returns the bytes written, or -1 with the last error set.
    std::ptrdiff_t Write(const void* data, std::size_t size);
    // Closes and unlocks; returns false (last error set) if closing reported an error.
    bool Close();

private:
    int fd_ = -1;
};

// A shared lock on a file for a reader, held until Release or destruction.
// The file is opened read-only without following a link at the last component.
class SharedFileLock {
public:
    SharedFileLock() = default;
    ~SharedFileLock();
    SharedFileLock(const SharedFileLock&) = delete;
    SharedFileLock& operator=(const SharedFileLock&) = delete;

    // Fails with ERROR_SHARING_VIOLATION while somebody writes or deletes it.
    bool Acquire(const QString& path);
    void Release();
    // The open descriptor, for reading the very file that is locked.
    int Descriptor() const { return fd_; }

private:
    int fd_ = -1;
};
