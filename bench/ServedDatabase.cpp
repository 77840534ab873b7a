// Lets a benchmark run the program's own start-up on a database too large to
// link in: linked with -Wl,--wrap of ExtractResourceToFile, the working copy is
// written from the file KELVARO_BENCH_DATABASE names, when it is set, instead
// of from the embedded resource. It is written as the program writes it (an
// exclusive new file, no sync), a window of the file at a time, so that the
// start-up's memory holds no more of the served file than of a linked one.

#include <QFile>

#include "store/res.h"
#include "system/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <vector>

void RealExtractResourceToFile(const QString& resourceName, const QString& resourceType,
                               const QString& fileName) __asm__("__real__Z21ExtractResourceToFileRK7QStringS1_S1_");
void ServedExtractResourceToFile(const QString& resourceName, const QString& resourceType,
                                 const QString& fileName) __asm__("__wrap__Z21ExtractResourceToFileRK7QStringS1_S1_");

namespace {

bool WriteServed(const QString& database, const QString& fileName)
{
    const int source = ::open(QFile::encodeName(database).constData(), O_RDONLY | O_CLOEXEC);
    if (source < 0)
        return false;
    ExclusiveFile copy;
    bool written = copy.Create(fileName);
    std::vector<char> window(std::size_t{1} << 20);
    for (ssize_t n = 0; written && (n = ::read(source, window.data(), window.size())) != 0;)
        written = n > 0 && copy.Write(window.data(), static_cast<std::size_t>(n)) == n;
    ::close(source);
    return copy.Close() && written;
}

}  // namespace

void ServedExtractResourceToFile(const QString& resourceName, const QString& resourceType, const QString& fileName)
{
    const QString database = qEnvironmentVariable("KELVARO_BENCH_DATABASE");
    if (database.isEmpty()) {
        RealExtractResourceToFile(resourceName, resourceType, fileName);
        return;
    }
    if (!WriteServed(database, fileName))
        throw EFCreateError(QStringLiteral("cannot write %1 from %2").arg(fileName, database));
}
