/*
 * Replaces an output file by letting a callback fill a temporary file, which is then given its
 * permissions and renamed over the target; an existing device or FIFO is opened and filled
 * directly. Callbacks get a bare descriptor and can write through writeAll, whose exceptions pass
 * out through replaceFile, while replaceFile's own failures come back as text. The sameFile checks
 * are separate, so a caller has to make them before replacing anything.
 */
#include "ToolOutput.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>

namespace tools {
namespace {

// Temporary files are created 0600; the output gets the usual 0666 less the umask.
std::filesystem::perms defaultPermissions()
{
    // The mask can be read only by setting it, so the old one is put back at once. A mask of 022
    // gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<std::filesystem::perms>(0666 & ~mask);
}

std::optional<struct stat> statOf(const QString& name)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(name).constData(), &info) != 0)
        return std::nullopt;
    return info;
}

bool same(const struct stat& a, const struct stat& b)
{
    // Inode numbers are unique only within one device, so both must match.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A device or FIFO cannot be replaced by a renamed file (nor, as root, should
// it be): its bytes go straight in.
std::string writeInPlace(const QString& path, const std::function<void(int fd)>& write)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString().toStdString();
    write(file.handle());
    return {};
}

}  // namespace

// No fsync: a build tool's output can be made again, and syncing dominated the run time.
std::string replaceFile(const QString& path, const std::function<void(int fd)>& write)
{
    const std::optional<struct stat> existing = statOf(path);
    if (existing && !S_ISREG(existing->st_mode) && !S_ISDIR(existing->st_mode))
        return writeInPlace(path, write);
    const QFileInfo target(path);
    // The same folder means the same file system, without which the rename would fail.
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!temp.open())
        return temp.errorString().toStdString();
    write(temp.handle());
    temp.close();
    const std::filesystem::path from = temp.fileName().toStdString();
    std::error_code error;
    std::filesystem::permissions(from, defaultPermissions(), error);
    if (!error)
        std::filesystem::rename(from, target.absoluteFilePath().toStdString(), error);
    if (error)
        return error.message();
    // Any earlier return or exception leaves removal on, and the destructor deletes the temporary
    // file. After the rename there is nothing left to delete.
    temp.setAutoRemove(false);
    return {};
}

void writeAll(int fd, const char* data, std::size_t size)
{
    for (std::size_t done = 0; done < size;) {
        const ssize_t put = ::write(fd, data + done, size - done);
        if (put < 0 && errno == EINTR)
            continue;
        // A write of zero bytes sets no errno, so EIO stands in for it; going on instead could
        // loop forever.
        if (put <= 0)
            throw std::system_error(put < 0 ? errno : EIO, std::generic_category(), "writing");
        done += static_cast<std::size_t>(put);
    }
}

bool sameFile(const QString& a, const QString& b)
{
    const std::optional<struct stat> first = statOf(a);
    const std::optional<struct stat> second = statOf(b);
    return first && second && same(*first, *second);
}

bool sameFile(int fd, const QString& name)
{
    struct stat opened = {};
    const std::optional<struct stat> named = statOf(name);
    return ::fstat(fd, &opened) == 0 && named && same(opened, *named);
}

}  // namespace tools
