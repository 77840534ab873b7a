/*
 * All three calls end in run, which waits for the process and decodes both its streams as UTF-8.
 */
#include "ToolRun.h"

#include <QProcess>

namespace testtool {

ProcessResult run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // A program that cannot start fails the wait too, giving exit code -1 and empty output.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

ProcessResult runWithFileLimit(const QString& program, const QStringList& args)
{
    // ulimit -f counts 512-byte blocks: 8 of them are 4096 bytes.
    return runScript(QStringLiteral("trap '' XFSZ; ulimit -f 8; exec \"$@\""), QStringList{program} + args);
}

ProcessResult runScript(const QString& script, const QStringList& args)
{
    return run(QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-c"), script, QStringLiteral("sh")} + args);
}

}  // namespace testtool
