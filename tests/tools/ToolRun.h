#pragma once
// Runs a command-line tool to its end and keeps what it printed.

#include <QString>
#include <QStringList>

namespace testtool {

struct ProcessResult {
    int exitCode = -1;  // -1: did not finish normally within a minute
    QString out;
    QString err;
};

ProcessResult run(const QString& program, const QStringList& args);

// The program run by sh with its file size limited to 4096 bytes, and the
// signal for going past it ignored: each write past the limit fails, as on a
// full disk, with EFBIG.
ProcessResult runWithFileLimit(const QString& program, const QStringList& args);

// A shell script run as `sh -c script sh args...`: "$1" and on are args.
ProcessResult runScript(const QString& script, const QStringList& args);

}  // namespace testtool
