#include "OutputFile.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace mkdb {
namespace {

// Temporary files are created 0600; the output gets the usual 0666 less the umask.
std::filesystem::perms defaultPermissions()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<std::filesystem::perms>(0666 & ~mask);
}

}  // namespace

// No fsync: a build tool's output can be made again, and syncing dominated the run time.
std::string replaceFile(const QString& path, const std::function<void(int fd)>& write)
{
    const QFileInfo target(path);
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
    temp.setAutoRemove(false);
    return {};
}

}  // namespace mkdb
