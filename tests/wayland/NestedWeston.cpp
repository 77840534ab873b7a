#include "NestedWeston.h"

#include "ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <unistd.h>

using namespace std::chrono_literals;

NestedWeston::NestedWeston(const PrivateDesktop& desktop) : desktop_(desktop)
{
    QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    socket_ = runtime_.filePath(QStringLiteral("wayland-test"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    desktop_.enter(env);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    weston_.setProcessEnvironment(env);
    // Into a file: nothing reads a pipe while the test runs.
    weston_.setProcessChannelMode(QProcess::MergedChannels);
    weston_.setStandardOutputFile(runtime_.filePath(QStringLiteral("weston.log")));
    // Its own process group, so that the helpers it starts (panel, keyboard) end with it.
    weston_.setChildProcessModifier([] { ::setpgid(0, 0); });
    weston_.start(QStringLiteral("weston"),
                  {QStringLiteral("--backend=x11-backend.so"), QStringLiteral("--socket=wayland-test"),
                   QStringLiteral("--width=%1").arg(kWestonOutput.width()),
                   QStringLiteral("--height=%1").arg(kWestonOutput.height()), QStringLiteral("--idle-time=0")});
    if (!weston_.waitForStarted(30000)) {
        refusal_ = QStringLiteral("weston did not start: ") + weston_.errorString();
        return;
    }
    // Ready once it listens and its shell has drawn the panel.
    const bool ready = WaitUntil(
        [&] {
            return weston_.waitForFinished(0)
                   || (QFileInfo(socket_).exists() && log().contains(QLatin1String("weston-desktop-shell")));
        },
        60s);
    if (!ready || weston_.state() != QProcess::Running)
        refusal_ = QStringLiteral("weston did not come up:\n") + log().right(2000);
    else {
        ::usleep(1500000);  // the shell's panel and background map a moment later
        syncPointer();
    }
}

void NestedWeston::syncPointer() const
{
    // The X11 backend moves its pointer by the differences between the X
    // server's motion events, from where the pointer last entered its window.
    // Under load the entering at its start can come before its output is
    // ready, and the pointer then stays in a corner while the X pointer moves
    // elsewhere (a click meant for a window opens the panel's terminal).
    // Leaving the output and entering it again sets it where the X pointer is.
    const QPoint outside = kWestonOutput.bottomRight() + QPoint(10, 10);
    const QPoint inside = kWestonOutput.center();
    desktop_.client(QStringLiteral("xdotool"),
                    {QStringLiteral("mousemove"), QString::number(outside.x()), QString::number(outside.y()),
                     QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("mousemove"),
                     QString::number(inside.x()), QString::number(inside.y()), QStringLiteral("sleep"),
                     QStringLiteral("0.2")});
}

NestedWeston::~NestedWeston()
{
    if (weston_.state() == QProcess::NotRunning)
        return;
    const auto group = static_cast<pid_t>(weston_.processId());
    ::kill(-group, SIGTERM);
    if (!weston_.waitForFinished(10000))
        ::kill(-group, SIGKILL);
    weston_.waitForFinished(5000);
    ::kill(-group, SIGKILL);
}

QString NestedWeston::log() const
{
    QFile file(runtime_.filePath(QStringLiteral("weston.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QImage NestedWeston::screenshot() const
{
    const QString file = QDir(runtime_.path()).filePath(QStringLiteral("screen.png"));
    desktop_.client(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file});
    QImage image(file);
    QFile::remove(file);
    return image;
}
