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

}  // namespace testtool
