/*
 * Brings up an isolated desktop as a chain: the X server yields a display name, the bus daemon is
 * started with it and yields an address, and a call over that address turns accessibility on. A
 * step that fails writes its reason to refusal_, the string running() tests, so the constructor
 * needs no other result. Teardown signals process groups rather than single processes.
 */
#include "PrivateDesktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gio/gio.h>

#include <csignal>
#include <unistd.h>

namespace {

// Reads the first line a starting server prints, or gives up.
QString FirstLine(QProcess& process, int timeoutMs)
{
    // The clock starts only after this wait, so the call can take about 10 s longer than
    // timeoutMs. Reading in slices of 200 ms lets the loop notice an exited process early. Text
    // without a newline counts as no line: "93" gives an empty string, "93\n" gives "93".
    process.waitForStarted(10000);
    QElapsedTimer clock;
    clock.start();
    QByteArray printed;
    while (!printed.contains('\n') && clock.elapsed() < timeoutMs && process.state() == QProcess::Running) {
        process.waitForReadyRead(200);
        printed += process.readAllStandardOutput();
    }
    return printed.contains('\n') ? QString::fromUtf8(printed.left(printed.indexOf('\n'))).trimmed() : QString();
}

// Each server leads a process group of its own, so that it and whatever it
// started (the bus starts the accessibility bus and its registry) stop together.
void OwnProcessGroup(QProcess& process)
{
    // setpgid(0, 0) in the child makes its process id the group's id too, which lets stop() signal
    // the whole group as the negated process id.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
}

}  // namespace

PrivateDesktop::PrivateDesktop()
{
    QFile::setPermissions(home_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (startServer() && startBus())
        switchAccessibilityOn();
}

PrivateDesktop::~PrivateDesktop()
{
    // The bus goes first, as what it started was given this server's display. home_ is destroyed
    // after this body, so the folder with the bus's socket outlives both servers.
    stop(bus_);
    stop(server_);
}

bool PrivateDesktop::startServer()
{
    // Xvfb picks a free display itself and prints its number.
    OwnProcessGroup(server_);
    server_.setProcessChannelMode(QProcess::SeparateChannels);
    server_.start(QStringLiteral("Xvfb"),
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                   QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    const QString number = FirstLine(server_, 30000);
    if (number.isEmpty()) {
        refusal_ = QStringLiteral("Xvfb did not start: ") + server_.errorString() + QLatin1Char(' ')
                   + QString::fromUtf8(server_.readAllStandardError()).right(400);
        return false;
    }
    display_ = QLatin1Char(':') + number;
    return true;
}

bool PrivateDesktop::startBus()
{
    const QString runtime = home_.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Services the bus starts inherit its environment, so the caller's own bus addresses have to
    // go, and the private display and runtime folder have to be in, before start().
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    env.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    OwnProcessGroup(bus_);
    bus_.setProcessEnvironment(env);
    bus_.setProcessChannelMode(QProcess::SeparateChannels);
    // --nofork keeps the daemon in the process that QProcess tracks, whose id stop() relies on.
    bus_.start(QStringLiteral("dbus-daemon"),
               {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                QStringLiteral("--address=unix:path=") + home_.filePath(QStringLiteral("bus"))});
    busAddress_ = FirstLine(bus_, 30000);
    if (busAddress_.isEmpty()) {
        refusal_ = QStringLiteral("dbus-daemon did not start: ") + bus_.errorString() + QLatin1Char(' ')
                   + QString::fromUtf8(bus_.readAllStandardError()).right(400);
        return false;
    }
    return true;
}

bool PrivateDesktop::switchAccessibilityOn()
{
    GError* error = nullptr;
    GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
        busAddress_.toUtf8().constData(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT
                                          | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    GVariant* reply = nullptr;
    if (bus) {
        // Setting the property starts the accessibility bus (at-spi2-core).
        reply = g_dbus_connection_call_sync(
            bus, "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
            g_variant_new("(ssv)", "org.a11y.Status", "IsEnabled", g_variant_new_boolean(TRUE)), nullptr,
            G_DBUS_CALL_FLAGS_NONE, 30000, nullptr, &error);
        g_dbus_connection_close_sync(bus, nullptr, nullptr);
        g_object_unref(bus);
    }
    if (reply)
        g_variant_unref(reply);
    // One check covers both failures: without a connection the call is skipped and error holds the
    // reason for that; after a failed call reply is null and error says why.
    if (error) {
        refusal_ = QStringLiteral("the accessibility bus did not start: ") + QString::fromUtf8(error->message);
        g_error_free(error);
        return false;
    }
    return true;
}

void PrivateDesktop::stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    // Read while the process still runs: QProcess gives 0 after the end, and kill() on group 0
    // would hit the caller's own group. SIGTERM gets 5 s before SIGKILL; stragglers are then
    // probed with signal 0 for up to 50 x 100 ms = 5 s before the last SIGKILL.
    const auto group = static_cast<pid_t>(process.processId());
    ::kill(-group, SIGTERM);
    if (!process.waitForFinished(5000)) {
        ::kill(-group, SIGKILL);
        process.waitForFinished(5000);
    }
    // What the leader started may still be on its way out.
    for (int wait = 0; wait < 50 && ::kill(-group, 0) == 0; ++wait)
        ::usleep(100000);
    ::kill(-group, SIGKILL);
}

void PrivateDesktop::enter(QProcessEnvironment& env) const
{
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress_);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
}

QString PrivateDesktop::client(const QString& program, const QStringList& arguments, int* exitCode) const
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    enter(env);
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    process.waitForFinished(30000);
    // -1 marks a client ended by a signal; it cannot be mistaken for a real exit code, which is 0
    // to 255.
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput());
}
