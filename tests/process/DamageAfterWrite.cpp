// The program's start-up with the freshly written working copy damaged before
// it opens, as the first command-line argument says:
//   truncate <size>            cut the file to size bytes
//   zero <offset> <length>     overwrite the range with zero bytes
//   flip <offset> <length>     invert every bit of the range
// A length of "end" runs to the end of the file. Prints "damage: done" or
// "damage: failed <request>" on stdout.

#include "store/res.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

struct Damage {
    QString how;
    long long offset = 0;
    std::optional<long long> length;  // to the end when empty
};

std::optional<Damage> ParseDamage(const QString& text)
{
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return std::nullopt;
    bool ok = true;
    Damage damage{words[0], words.size() > 1 ? words[1].toLongLong(&ok) : -1, std::nullopt};
    if (!ok || damage.offset < 0)
        return std::nullopt;
    if (damage.how == QLatin1String("truncate"))
        return words.size() == 2 ? std::optional(damage) : std::nullopt;
    if ((damage.how != QLatin1String("zero") && damage.how != QLatin1String("flip")) || words.size() != 3)
        return std::nullopt;
    if (words[2] != QLatin1String("end")) {
        damage.length = words[2].toLongLong(&ok);
        if (!ok || *damage.length < 0)
            return std::nullopt;
    }
    return damage;
}

bool Apply(const Damage& damage, int fd)
{
    if (damage.how == QLatin1String("truncate"))
        return ::ftruncate(fd, damage.offset) == 0;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    if (size < 0 || damage.offset > size)
        return false;
    const long long end = damage.length ? std::min<long long>(size, damage.offset + *damage.length) : size;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(end - damage.offset));
    if (::pread(fd, bytes.data(), bytes.size(), damage.offset) != static_cast<ssize_t>(bytes.size()))
        return false;
    for (unsigned char& byte : bytes)
        byte = damage.how == QLatin1String("zero") ? 0 : static_cast<unsigned char>(~byte);
    return ::pwrite(fd, bytes.data(), bytes.size(), damage.offset) == static_cast<ssize_t>(bytes.size());
}

// The program hands Qt no command line, so the request is read from the
// process's own.
QString FirstArgument()
{
    QFile cmdline(QStringLiteral("/proc/self/cmdline"));
    if (!cmdline.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> words = cmdline.readAll().split('\0');
    return words.size() > 1 ? QString::fromLocal8Bit(words[1]) : QString();
}

void DamageWorkingCopy(const QString& path)
{
    const QString request = FirstArgument();
    const std::optional<Damage> damage = ParseDamage(request);
    const int fd = damage ? ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC) : -1;
    const bool done = fd >= 0 && Apply(*damage, fd);
    if (fd >= 0)
        ::close(fd);
    std::printf("damage: %s\n", done ? "done" : ("failed " + request.toStdString()).c_str());
    std::fflush(stdout);
}

}  // namespace

// The real write, and the damage once it has succeeded. The linker gives
// these names (--wrap).
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" void __real__Z21ExtractResourceToFileRK7QStringS1_S1_(const QString& name, const QString& type,
                                                                 const QString& fileName);

// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" void __wrap__Z21ExtractResourceToFileRK7QStringS1_S1_(const QString& name, const QString& type,
                                                                 const QString& fileName)
{
    __real__Z21ExtractResourceToFileRK7QStringS1_S1_(name, type, fileName);
    DamageWorkingCopy(fileName);
}
