#pragma once
// A desktop of the test's own: an X server (Xvfb on a free display) and a
// session bus on which the accessibility bus is switched on, as a screen
// reader switches it on. Programs started on it find nothing else; both
// servers, and whatever the bus started, end with the object.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class PrivateDesktop {
public:
    PrivateDesktop();
    ~PrivateDesktop();
    PrivateDesktop(const PrivateDesktop&) = delete;
    PrivateDesktop& operator=(const PrivateDesktop&) = delete;

    bool running() const { return refusal_.isEmpty(); }
    // Why it is not running.
    QString refusal() const { return refusal_; }
    // e.g. ":93"
    QString display() const { return display_; }
    QString busAddress() const { return busAddress_; }

    // The environment a program on this desktop gets: this display and bus,
    // Qt's X platform, and no way to any other bus.
    void enter(QProcessEnvironment& env) const;
    // Runs an X client (xdotool, xclip, import) here; its stdout. The tools
    // decode their text arguments by the locale, so they get a UTF-8 one.
    QString client(const QString& program, const QStringList& arguments, int* exitCode = nullptr) const;

private:
    bool startServer();
    bool startBus();
    bool switchAccessibilityOn();
    void stop(QProcess& process);

    QTemporaryDir home_;  // the bus's runtime folder: what the bus writes stays here
    QProcess server_;
    QProcess bus_;
    QString display_;
    QString busAddress_;
    QString refusal_;
};
