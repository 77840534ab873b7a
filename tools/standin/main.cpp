// kelvaro-standin-source [PATH | -]: writes the stand-in record set as JSON Lines
// to PATH, or to standard output without a path or with "-".

#include "StandinSource.h"

#include <QFile>
#include <cstdio>
#include <exception>

namespace {

// The data is a Qt resource inside the program, so no file has to lie beside it at run time.
QString readTitleData()
{
    QFile file(QStringLiteral(":/standin/surnames.txt"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the title data is missing from the program");
    return QString::fromUtf8(file.readAll());
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file;
    // The comma operator sets the name before opening, and both branches yield whether the open
    // succeeded.
    const bool opened = path == u"-" ? file.open(stdout, QIODevice::WriteOnly)
                                     : (file.setFileName(path), file.open(QIODevice::WriteOnly));
    // QFile buffers what it is given, so a full disk may show only at the flush; its result counts
    // as much as that of the write.
    return opened && file.write(bytes) == bytes.size() && file.flush();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 2) {
        std::fputs("usage: kelvaro-standin-source [PATH | -]\n", stderr);
        return 2;
    }
    const QString path = argc == 2 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("-");
    try {
        // The whole output is built before the path is opened, so bad title data leaves an
        // existing file untouched.
        const QByteArray jsonLines = ToJsonLines(BuildStandinRecords(readTitleData()));
        if (!writeAll(path, jsonLines)) {
            std::fprintf(stderr, "kelvaro-standin-source: cannot write %s\n", qPrintable(path));
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kelvaro-standin-source: %s\n", error.what());
        return 1;
    }
    return 0;
}
