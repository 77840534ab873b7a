#pragma once
// Another process that holds a file, until this object goes: reading it (a
// shared lock, as a running copy of the program holds its working copy) or
// writing it (the exclusive lock of a file being created).

#include "system/FileSystem.h"

#include <QString>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

class LockHolder {
public:
    enum class Mode { Read, Write };

    explicit LockHolder(const QString& path, Mode mode = Mode::Read)
    {
        int ready[2];
        int release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            SharedFileLock reader;
            ExclusiveFile writer;
            const bool held = mode == Mode::Read ? reader.Acquire(path) : writer.Create(path);
            const char result = held ? 'y' : 'n';
            (void)!::write(ready[1], &result, 1);
            char ignored;
            (void)!::read(release[0], &ignored, 1);  // returns when the parent lets go
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        releaseFd_ = release[1];
        char result = 'n';
        if (pid_ > 0 && ::read(ready[0], &result, 1) == 1)
            locked_ = result == 'y';
        ::close(ready[0]);
    }
    ~LockHolder()
    {
        if (releaseFd_ >= 0)
            ::close(releaseFd_);
        if (pid_ > 0)
            ::waitpid(pid_, nullptr, 0);
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool Locked() const { return locked_; }

private:
    pid_t pid_ = -1;
    int releaseFd_ = -1;
    bool locked_ = false;
};
