// Whether the platform chosen has its display: a missing one is told before
// Qt would end the program on it, and platforms that need none are let be.

#include "ui/DisplayCheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Asks DisplayReachable() about a table of environments, against a real listening socket and a
// plain file in a temporary folder. Each row sets exactly these four variables for its own
// duration, so values from the shell that started the tests cannot decide a result. The
// environment belongs to the whole process, so one row's values must be put back before the next
// row's are set. The socket has to be listening before the first row and stay open until the last.
const char* const kVariables[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};

// Sets the variables as given (an empty value unsets one) and puts back the
// test program's own at the end.
class ScopedEnvironment {
public:
    explicit ScopedEnvironment(const std::map<std::string, QString>& values)
    {
        for (const char* name : kVariables) {
            // An unset variable and one set to nothing both read as an empty array here, so
            // whether it was set is kept separately. Without that the destructor could not tell
            // which of the two to restore.
            saved_[name] = qgetenv(name);
            had_[name] = qEnvironmentVariableIsSet(name);
            // A variable the map does not mention is unset just like one given as empty.
            const auto value = values.find(name);
            if (value == values.end() || value->second.isEmpty())
                qunsetenv(name);
            else
                qputenv(name, value->second.toUtf8());
        }
    }
    ~ScopedEnvironment()
    {
        for (const char* name : kVariables)
            if (had_[name])
                qputenv(name, saved_[name]);
            else
                qunsetenv(name);
    }
    // A copy would put the saved values back a second time, perhaps over those of a later scope.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::map<std::string, QByteArray> saved_;
    std::map<std::string, bool> had_;
};

// A listening Unix socket at the path, as a compositor has one.
class ListeningSocket {
public:
    // Failure is not thrown but left for the caller to read from bound().
    explicit ListeningSocket(const QString& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        // At most one byte less than the field is copied, so the last byte of the zeroed address
        // stays as the terminating null.
        std::memcpy(address.sun_path, name.constData(),
                    std::min(static_cast<std::size_t>(name.size()), sizeof address.sun_path - 1));
        // Binding creates the socket's file and listening lets clients connect; nothing here has
        // to accept them, as the kernel queues them.
        bound_ = ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 && ::listen(fd_, 1) == 0;
    }
    // Closing leaves the socket's file in place; it goes with the temporary folder.
    ~ListeningSocket() { ::close(fd_); }
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;
    bool bound() const { return bound_; }

private:
    int fd_;
    bool bound_ = false;
};

struct Case {
    const char* what;
    QString platform;
    QString display;
    QString waylandDisplay;  // "SOCKET": the socket's full path
    bool runtimeFolder;      // XDG_RUNTIME_DIR: the folder holding "wayland-1"
    bool reachable;
};

TEST(DisplayCheck, TellsWhetherTheChosenPlatformHasItsDisplay)
{
    // Declared before the socket and the file, so it is destroyed after them and removes the
    // folder once both are closed.
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const QString socket = runtime.filePath(QStringLiteral("wayland-1"));
    ListeningSocket compositor(socket);
    ASSERT_TRUE(compositor.bound());
    QFile notASocket(runtime.filePath(QStringLiteral("wayland-file")));
    // Opening for writing creates the file, which the "wayland-file" row needs to exist.
    ASSERT_TRUE(notASocket.open(QIODevice::WriteOnly));

    // DISPLAY is only looked at, never connected to: any name will do, and
    // none that another run's server might hold.
    const QString x = QStringLiteral("display-named-only");
    // Empty, so ScopedEnvironment unsets the variable.
    const QString none;
    // With several platforms in the list, one that has its display is enough: "wayland-1" fails
    // for "xcb" alone but passes for "xcb;wayland". The full-path row leaves the runtime folder
    // unset, as an absolute path must work without it, while the bare name "wayland-1" fails
    // there.
    const Case cases[] = {
        {"nothing at all", none, none, none, true, false},
        {"X11, none chosen", none, x, none, false, true},
        {"Wayland, none chosen", none, none, QStringLiteral("wayland-1"), true, true},
        {"a Wayland name with no socket, none chosen", none, none, QStringLiteral("wayland-9"), true, false},
        {"xcb without DISPLAY", QStringLiteral("xcb"), none, QStringLiteral("wayland-1"), true, false},
        {"xcb with DISPLAY", QStringLiteral("xcb"), x, none, false, true},
        {"wayland without WAYLAND_DISPLAY", QStringLiteral("wayland"), x, none, true, false},
        {"wayland, its socket missing", QStringLiteral("wayland"), none, QStringLiteral("wayland-9"), true, false},
        {"wayland, a file where its socket should be", QStringLiteral("wayland"), none, QStringLiteral("wayland-file"),
         true, false},
        {"wayland, no runtime folder", QStringLiteral("wayland"), none, QStringLiteral("wayland-1"), false, false},
        {"wayland by the socket's full path", QStringLiteral("wayland"), none, QStringLiteral("SOCKET"), false, true},
        {"wayland in the runtime folder", QStringLiteral("wayland"), none, QStringLiteral("wayland-1"), true, true},
        {"wayland-egl, its socket missing", QStringLiteral("wayland-egl"), none, QStringLiteral("wayland-9"), true,
         false},
        {"xcb then wayland, only Wayland there", QStringLiteral("xcb;wayland"), none, QStringLiteral("wayland-1"), true,
         true},
        {"xcb then wayland, neither", QStringLiteral("xcb;wayland"), none, none, true, false},
        {"xcb with options", QStringLiteral("xcb:nograb"), none, none, true, false},
        {"offscreen", QStringLiteral("offscreen"), none, none, false, true},
        {"minimal", QStringLiteral("minimal"), none, none, false, true},
        {"vnc with options", QStringLiteral("vnc:size=800x600"), none, none, false, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // Lives to the end of the loop body, so the check below runs inside this environment and
        // the old one is back before the next row.
        const ScopedEnvironment environment({
            {"QT_QPA_PLATFORM", each.platform},
            {"DISPLAY", each.display},
            {"WAYLAND_DISPLAY", each.waylandDisplay == QLatin1String("SOCKET") ? socket : each.waylandDisplay},
            {"XDG_RUNTIME_DIR", each.runtimeFolder ? runtime.path() : QString()},
        });
        EXPECT_EQ(DisplayReachable(), each.reachable);
    }
}

}  // namespace
