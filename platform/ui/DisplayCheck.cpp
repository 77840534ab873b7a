#include "ui/DisplayCheck.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>

#include <sys/stat.h>

namespace {

bool IsSocket(const QString& path)
{
    struct stat status = {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISSOCK(status.st_mode);
}

// As libwayland finds the compositor: the name as a path, or inside the
// runtime folder.
bool WaylandSocketThere()
{
    const QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (name.isEmpty())
        return false;
    if (QDir::isAbsolutePath(name))
        return IsSocket(name);
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && IsSocket(QDir(runtime).filePath(name));
}

// One entry of the list: a platform's name, then its options after a ':'.
bool Reachable(const QString& entry)
{
    const QString platform = entry.section(QLatin1Char(':'), 0, 0).trimmed();
    if (platform.compare(QLatin1String("xcb"), Qt::CaseInsensitive) == 0)
        return !qEnvironmentVariableIsEmpty("DISPLAY");
    if (platform.startsWith(QLatin1String("wayland"), Qt::CaseInsensitive))  // wayland-egl too
        return WaylandSocketThere();
    return true;
}

}  // namespace

bool DisplayReachable()
{
    QStringList platforms = qEnvironmentVariable("QT_QPA_PLATFORM").split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (platforms.isEmpty())
        platforms = {QStringLiteral("xcb"), QStringLiteral("wayland")};
    return std::any_of(platforms.cbegin(), platforms.cend(), Reachable);
}
