// kelvaro-look PROGRAM RUNTIME-FOLDER [--tree]: starts PROGRAM on a private
// desktop, prints what its main window shows (caption, rows, status line,
// message boxes; with --tree every node's role, name and actions) and quits
// it with its "退出" button. For the package test, which checks an unpacked
// program from a shell script. Exit status 0 when the window showed and the
// program ended by itself with status 0.

#include "Atspi.h"
#include "PrivateDesktop.h"
#include "ProgramRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

void Print(const QString& key, const QString& value)
{
    std::printf("%s: %s\n", key.toUtf8().constData(), value.toUtf8().constData());
}

void PrintTree(const AccessibleNode& node, int depth)
{
    for (const AccessibleNode& child : node.children()) {
        std::printf("%*s%s \"%s\" [%s]\n", depth * 2, "", child.role().toUtf8().constData(),
                    child.name().toUtf8().constData(), child.actions().join(QLatin1Char(',')).toUtf8().constData());
        if (child.role() != QLatin1String("table"))
            PrintTree(child, depth + 1);
        else
            std::printf("%*s%d rows, %d columns, %zu cells\n", depth * 2 + 2, "", child.rowCount(), child.columnCount(),
                        child.children().size());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: kelvaro-look PROGRAM RUNTIME-FOLDER\n");
        return 2;
    }
    PrivateDesktop desktop;
    if (!desktop.running()) {
        std::fprintf(stderr, "kelvaro-look: %s\n", desktop.refusal().toUtf8().constData());
        return 1;
    }
    ::setenv("DISPLAY", desktop.display().toUtf8().constData(), 1);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", desktop.busAddress().toUtf8().constData(), 1);
    ::unsetenv("AT_SPI_BUS_ADDRESS");
    if (!ConnectToAccessibilityBus()) {
        std::fprintf(stderr, "kelvaro-look: no accessibility bus\n");
        return 1;
    }
    RunOutcome outcome;
    {
        ProgramRun run(desktop, QString::fromLocal8Bit(argv[2]));
        run.start(QString::fromLocal8Bit(argv[1]));
        if (run.waitForWindow(std::chrono::seconds(120)) && argc > 3 && argv[3] == QByteArrayLiteral("--tree"))
            PrintTree(run.application(), 0);
        outcome = run.window() ? run.quit() : run.finish(std::chrono::seconds(1));
    }
    DisconnectFromAccessibilityBus();
    Print(QStringLiteral("caption"), outcome.caption);
    Print(QStringLiteral("rows"), QString::number(outcome.rows));
    Print(QStringLiteral("status"), outcome.status);
    for (const ShownMessage& message : outcome.messages)
        Print(QStringLiteral("message"), message.caption + QStringLiteral(" / ") + message.text);
    std::fputs(outcome.errors.right(4000).toUtf8().constData(), stderr);
    return outcome.started && outcome.finished && !outcome.crashed && outcome.exitCode == 0 ? 0 : 1;
}
