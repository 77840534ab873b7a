/*
 * Prepares folders for tests: a scratch runtime folder with other programs' entries, a tmpfs
 * mounted for an object's life, and a file system filled to the last byte. HoldsOthersEntries
 * checks the same two name lists that ScratchFolder creates from, so a name added there is both
 * made and checked.
 */
#include "Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace {

const QStringList kOthersFolders{QStringLiteral("dbus-1/services"), QStringLiteral("pulse"), QStringLiteral("at-spi")};
const QStringList kOthersFiles{QStringLiteral("bus"), QStringLiteral("pulse/native")};

}  // namespace

ScratchFolder::ScratchFolder()
{
    QDir().mkpath(runtime());
    QFile::setPermissions(runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Folders come before files, because opening pulse/native for writing does not create the
    // pulse folder.
    for (const QString& folder : kOthersFolders)
        QDir(runtime()).mkpath(folder);
    for (const QString& name : kOthersFiles) {
        QFile file(runtime() + QLatin1Char('/') + name);
        if (file.open(QIODevice::WriteOnly))
            file.close();
    }
}

bool HoldsOthersEntries(const QString& folder)
{
    const QStringList names = kOthersFolders + kOthersFiles;
    return std::all_of(names.begin(), names.end(),
                       [&folder](const QString& name) { return QFileInfo::exists(folder + QLatin1Char('/') + name); });
}

TmpfsMount::TmpfsMount(const QString& folder, const QString& options, bool readOnly) : folder_(folder)
{
    if (!RunningAsRoot()) {
        refusal_ = "mounting a tmpfs needs root (CI runs as root)";
        return;
    }
    const unsigned long flags = MS_NOSUID | MS_NODEV | (readOnly ? static_cast<unsigned long>(MS_RDONLY) : 0UL);
    mounted_ =
        ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", flags, options.toUtf8().constData()) == 0;
    if (!mounted_)
        refusal_ = std::string("mount tmpfs failed: ") + std::strerror(errno);
}

TmpfsMount::~TmpfsMount()
{
    // MNT_DETACH lets the unmount succeed while files on it are still open.
    if (mounted_)
        ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
}

bool RunningAsRoot()
{
    return ::geteuid() == 0;
}

// Block sizes halve from 4096 down to 1, moving on when a write fails or comes up short. The
// filler file is left behind, as removing it would free the space again.
bool FillUp(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder + QStringLiteral("/filler"));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const std::vector<char> block(4096, 'x');
    // Ever smaller writes take the last bytes a whole block would not fit.
    for (std::size_t size = block.size(); size > 0; size /= 2)
        while (::write(fd, block.data(), size) == static_cast<ssize_t>(size)) {}
    // Read before close(), which could change errno. It tells a full file system from another
    // write error.
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}
