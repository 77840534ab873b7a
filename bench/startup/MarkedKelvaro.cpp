// kelvaro as the start-up benchmark runs it: the program's own window and
// start-up, with the first-paint marker, on the embedded database or on
// another file named by KELVARO_BENCH_DATABASE (for databases too large to
// link in). Linked with -Wl,--wrap of ExtractResourceToFile, so that the
// working copy is written from that file instead of the resource.

#include <QFile>

#include "FirstPaint.h"
#include "Forms.h"
#include "Unit1.h"
#include "res.h"

void RealExtractResourceToFile(const QString& resourceName, const QString& resourceType,
                               const QString& fileName) __asm__("__real__Z21ExtractResourceToFileRK7QStringS2_S2_");
void BenchExtractResourceToFile(const QString& resourceName, const QString& resourceType,
                                const QString& fileName) __asm__("__wrap__Z21ExtractResourceToFileRK7QStringS2_S2_");

void BenchExtractResourceToFile(const QString& resourceName, const QString& resourceType, const QString& fileName)
{
    const QString database = qEnvironmentVariable("KELVARO_BENCH_DATABASE");
    if (database.isEmpty()) {
        RealExtractResourceToFile(resourceName, resourceType, fileName);
        return;
    }
    QFile::remove(fileName);
    if (!QFile::copy(database, fileName))
        throw EFCreateError(QStringLiteral("cannot copy %1 to %2").arg(database, fileName));
}

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    Application->Title = QStringLiteral("Kelvaro V1.0");
    Application->CreateForm(Form1);
    ReportFirstPaintAndClose(Form1);
    return Application->Run();
}
