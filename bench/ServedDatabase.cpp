// Lets a benchmark run the program's own start-up on a database too large to
// link in: linked with -Wl,--wrap of ExtractResourceToFile, the working copy is
// copied from the file KELVARO_BENCH_DATABASE names, when it is set, instead of
// being written from the embedded resource.

#include <QFile>

#include "store/res.h"

void RealExtractResourceToFile(const QString& resourceName, const QString& resourceType,
                               const QString& fileName) __asm__("__real__Z21ExtractResourceToFileRK7QStringS1_S1_");
void ServedExtractResourceToFile(const QString& resourceName, const QString& resourceType,
                                 const QString& fileName) __asm__("__wrap__Z21ExtractResourceToFileRK7QStringS1_S1_");

void ServedExtractResourceToFile(const QString& resourceName, const QString& resourceType, const QString& fileName)
{
    const QString database = qEnvironmentVariable("KELVARO_BENCH_DATABASE");
    if (database.isEmpty()) {
        RealExtractResourceToFile(resourceName, resourceType, fileName);
        return;
    }
    QFile::remove(fileName);
    // From the served file to the working copy's name.
    if (!QFile::copy(database, fileName))  // NOLINT(readability-suspicious-call-argument)
        throw EFCreateError(QStringLiteral("cannot copy %1 to %2").arg(database, fileName));
}
