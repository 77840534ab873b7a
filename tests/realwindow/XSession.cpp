/*
 * Starts an Xvfb server on the first display number that looks free, then acts on it by running
 * xdotool and xclip as separate processes. The constructor either sets display_ or leaves the
 * reason in refusal_, so running() has to be checked before anything else is called. Input, window
 * queries and clipboard reads go through client(), which points the process at this display and
 * blocks until it ends or its time is up. Waiting for a window is done by asking again and again
 * through WaitUntil.
 */
#include "XSession.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPoint>
#include <QThread>

#include <functional>

namespace {

// Either trace is enough to skip a number. A file left behind by a dead server costs no more than
// that number.
bool DisplayTaken(int display)
{
    return QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(display))
           || QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display));
}

}  // namespace

bool WaitUntil(const std::function<bool()>& check, std::chrono::seconds timeout)
{
    QElapsedTimer clock;
    clock.start();
    // The check runs before the first sleep, so a condition that already holds returns at once,
    // even with a zero timeout.
    do {
        if (check())
            return true;
        QThread::msleep(100);
    } while (clock.elapsed() < std::chrono::milliseconds(timeout).count());
    // One more look, since the condition may have come true during the last sleep. A slow check
    // can therefore carry the wait past the timeout.
    return check();
}

XSession::XSession()
{
    for (int display = 91; display < 160 && display_ < 0; ++display) {
        if (DisplayTaken(display))
            continue;
        server_.start(QStringLiteral("Xvfb"),
                      {QStringLiteral(":%1").arg(display), QStringLiteral("-screen"), QStringLiteral("0"),
                       QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        // A program that cannot be started would fail on the next number too, so the search stops
        // here.
        if (!server_.waitForStarted(10000)) {
            refusal_ = QStringLiteral("cannot start Xvfb: ") + server_.errorString();
            return;
        }
        // A started process does not yet accept clients. They can connect once the socket file
        // exists, so the number is not claimed before that.
        const bool up = WaitUntil(
            [&] {
                return server_.state() != QProcess::Running
                       || QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display));
            },
            std::chrono::seconds(20));
        if (up && server_.state() == QProcess::Running)
            display_ = display;
        else if (server_.state() == QProcess::Running) {
            // The same QProcess is started again for the next number, and it must have ended
            // first.
            server_.kill();
            server_.waitForFinished(5000);
        }
    }
    if (display_ < 0 && refusal_.isEmpty())
        refusal_ = QStringLiteral("no free display for Xvfb");
}

XSession::~XSession()
{
    if (server_.state() != QProcess::NotRunning) {
        // A polite end lets Xvfb remove its lock and socket. After a kill they stay, and
        // DisplayTaken would skip this number in later runs.
        server_.terminate();
        if (!server_.waitForFinished(5000)) {
            server_.kill();
            server_.waitForFinished(5000);
        }
    }
}

QString XSession::client(const QString& program, const QStringList& arguments, int* exitCode) const
{
    QProcess process;
    // The client inherits the test's environment, but DISPLAY is replaced so that input cannot
    // land on the desktop the tests are run from.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display());
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    process.waitForFinished(30000);
    // A crashed client has no meaningful exit code, so -1 stands for it.
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString XSession::waitForWindow(const QString& titlePattern, std::chrono::seconds timeout) const
{
    QString window;
    WaitUntil(
        [&] {
            // xdotool prints one window id per line, and the first is kept.
            window = client(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                        QStringLiteral("--name"), titlePattern})
                         .section(QLatin1Char('\n'), 0, 0)
                         .trimmed();
            return !window.isEmpty();
        },
        timeout);
    return window;
}

bool XSession::waitForNoWindow(const QString& titlePattern, std::chrono::seconds timeout) const
{
    return WaitUntil(
        [&] {
            return client(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                      QStringLiteral("--name"), titlePattern})
                .trimmed()
                .isEmpty();
        },
        timeout);
}

QPoint XSession::windowOrigin(const QString& window) const
{
    // The answer holds lines such as "X=120", where dropping two characters leaves 120. A
    // coordinate that is not reported stays 0.
    QPoint origin;
    const QStringList lines =
        client(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window})
            .split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("X=")))
            origin.setX(line.mid(2).toInt());
        else if (line.startsWith(QLatin1String("Y=")))
            origin.setY(line.mid(2).toInt());
    }
    return origin;
}

void XSession::click(QPoint screenPoint) const
{
    // The pause lets the program take in the pointer's move before the button goes down.
    client(QStringLiteral("xdotool"),
           {QStringLiteral("mousemove"), QString::number(screenPoint.x()), QString::number(screenPoint.y()),
            QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("click"), QStringLiteral("1")});
}

void XSession::type(const QString& text) const
{
    client(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("80"), text});
}

void XSession::key(const QString& keyName) const
{
    client(QStringLiteral("xdotool"), {QStringLiteral("key"), keyName});
}

QString XSession::clipboard() const
{
    // Without the selection named, xclip would read the primary selection. The text is returned
    // untrimmed, so trailing line breaks count in comparisons.
    return client(QStringLiteral("xclip"),
                  {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
}
