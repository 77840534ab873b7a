#pragma once
// Starts a program as its own process on a private desktop and watches it
// from outside, as a user and a screen reader do: its windows, message boxes,
// status line, list and shown text over AT-SPI.

#include "Atspi.h"
#include "PrivateDesktop.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

inline const QString kFailedStart = QStringLiteral("程序发生未知错误,请联系客服！");
inline const QString kCaption = QStringLiteral("Kelvaro 1.2.20130119");
// The main window's object name: with its role, how the window is found; its
// caption is then judged on its own. X11 has it as the window's role.
inline const QString kMainWindowName = QStringLiteral("Form1");
inline const QString kMessageCaption = QStringLiteral("Kelvaro V1.0");

struct ShownMessage {
    QString caption;
    QString text;
};

// What one run showed and how it ended.
struct RunOutcome {
    bool finished = false;  // false: it hung and was killed
    bool crashed = false;   // ended by a signal
    int exitCode = -1;
    bool started = false;  // the main window showed
    QString caption;
    QString status;
    int rows = -1;
    std::vector<ShownMessage> messages;
    QString output;  // stdout
    QString errors;  // stderr

    QStringList messageTexts() const;
    // For failure messages.
    std::string describe() const;
};

class ProgramRun {
public:
    // The program gets the desktop, the runtime folder and LeakSanitizer's
    // suppressions.
    ProgramRun(const PrivateDesktop& desktop, const QString& runtimeFolder);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    void setEnv(const QString& name, const QString& value) { env_.insert(name, value); }
    QProcessEnvironment& env() { return env_; }
    // Runs in the child between fork and exec, as a shell or nohup would
    // prepare it (signals ignored, say); async-signal-safe calls only.
    void setChildSetup(const std::function<void()>& setup) { process_.setChildProcessModifier(setup); }

    // The program under test unless another is named.
    void start(const QString& program = QString(), const QStringList& arguments = {});
    // The main window once it shows, whatever its caption; message boxes on
    // the way are noted and answered with their button. Empty when it ended
    // or the time ran out.
    AccessibleNode waitForWindow(std::chrono::seconds timeout);
    // A message box once one shows (noted, not answered); empty when none did.
    AccessibleNode waitForMessageBox(std::chrono::seconds timeout);
    // Presses the box's button.
    static bool answer(const AccessibleNode& box);
    const std::vector<ShownMessage>& messages() const { return messages_; }

    AccessibleNode application() const;
    AccessibleNode window() const { return window_; }
    // A control of the main window by its role and accessible name.
    AccessibleNode control(const QString& role, const QString& name) const;
    QString statusLine() const;
    int rows() const;
    QString shownText() const;

    // Presses "退出" and waits for the end.
    RunOutcome quit(std::chrono::seconds timeout = std::chrono::seconds(60));
    void kill();
    // Sends the signal (SIGTERM, SIGINT, ...) to the program.
    void send(int signalNumber);
    // Waits for the end; a program still running at the timeout is killed and
    // reported as not finished.
    RunOutcome finish(std::chrono::seconds timeout = std::chrono::seconds(120));

    qint64 pid() const { return pid_; }

private:
    void note(const AccessibleNode& box);

    const PrivateDesktop& desktop_;
    QProcessEnvironment env_;
    QProcess process_;
    qint64 pid_ = -1;
    AccessibleNode window_;
    std::vector<ShownMessage> messages_;
    RunOutcome seen_;
};

// Starts, notes what the window shows once it is up, and quits with "退出".
RunOutcome RunToCompletion(ProgramRun& run, const QString& program = QString());

// Path of the program under test (the build's kelvaro).
QString ProgramPath();
// The embedded database's bytes, as linked into the program.
QByteArray EmbeddedDatabase();
// Entries of a folder other than . and ..; empty for a missing folder.
QStringList FolderEntries(const QString& path);
// Repeats check every 100 ms until it holds or the time runs out.
bool WaitUntil(const std::function<bool()>& check, std::chrono::seconds timeout);
