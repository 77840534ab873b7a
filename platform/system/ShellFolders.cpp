#include "system/ShellFolders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The working copy goes here, so the folder must be a real directory that only
// we can enter.
bool isPrivateDirectory(const QString& path)
{
    struct stat folder = {};
    return ::lstat(QFile::encodeName(path).constData(), &folder) == 0 && S_ISDIR(folder.st_mode)
           && folder.st_uid == ::geteuid() && (folder.st_mode & 077) == 0;
}

QString withoutTrailingSeparator(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

}  // namespace

QString ShellFolderPath(int csidl)
{
    if (csidl != CSIDL_WINDOWS)
        return {};
    QString folder =
        withoutTrailingSeparator(QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)));
    if (folder.isEmpty() || !isPrivateDirectory(folder))
        return {};
    return folder;
}
