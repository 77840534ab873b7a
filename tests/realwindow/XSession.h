#pragma once
// A private X server (Xvfb on a free display) and real input into it through
// xdotool, as a user's mouse and keyboard would give it; the clipboard through
// xclip.

#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

class XSession {
public:
    XSession();
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    bool running() const { return display_ >= 0; }
    // e.g. ":93"
    QString display() const { return QStringLiteral(":%1").arg(display_); }
    // Why there is no server, when there is none.
    QString refusal() const { return refusal_; }

    // Runs an X client (xdotool, xclip, import) on this display; its stdout.
    QString client(const QString& program, const QStringList& arguments, int* exitCode = nullptr) const;

    // The first window whose title matches the pattern, waiting for it; empty
    // when none shows in time.
    QString waitForWindow(const QString& titlePattern, std::chrono::seconds timeout) const;
    bool waitForNoWindow(const QString& titlePattern, std::chrono::seconds timeout) const;
    // Top-left corner of a window on the screen.
    QPoint windowOrigin(const QString& window) const;

    void click(QPoint screenPoint) const;
    void type(const QString& text) const;
    void key(const QString& keyName) const;
    QString clipboard() const;

private:
    int display_ = -1;
    QString refusal_;
    QProcess server_;
};

// Repeats check every 100 ms until it holds or the time runs out.
bool WaitUntil(const std::function<bool()>& check, std::chrono::seconds timeout);
