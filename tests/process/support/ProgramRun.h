#pragma once
// Starts the built program as its own process with the test-build dump hook
// (app/TestHooks.h) and reads back what it printed: what a user would have
// seen, line by line.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>

inline const QString kFailedStart = QStringLiteral("程序发生未知错误,请联系客服！");
inline const QString kCaption = QStringLiteral("Kelvaro 1.2.20130119");

// What one run printed and how it ended.
struct RunOutcome {
    bool finished = false;  // false: it hung and was killed
    bool crashed = false;   // ended by a signal
    int exitCode = -1;
    QStringList lines;  // stdout
    QString errors;     // stderr

    QStringList values(const QString& key) const;
    // The last value printed for key, or a null string when none was.
    QString last(const QString& key) const;
    bool has(const QString& line) const { return lines.contains(line); }
    // For failure messages.
    std::string describe() const;
};

class ProgramRun {
public:
    // Offscreen platform, the given runtime folder, the dump hook in mode
    // dumpMode ("quit", "stay", "interactive"), LeakSanitizer's suppressions.
    ProgramRun(const QString& runtimeFolder, const QString& dumpMode);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    void setEnv(const QString& name, const QString& value) { env_.insert(name, value); }
    void unsetEnv(const QString& name) { env_.remove(name); }
    QProcessEnvironment& env() { return env_; }

    void start(const QString& program = QString());
    // Waits until the program has printed line; false when it ended or the
    // time ran out first.
    bool waitForLine(const QString& line, std::chrono::seconds timeout);
    // Waits until some line printed so far satisfies the check.
    bool waitFor(const std::function<bool(const QString& line)>& check, std::chrono::seconds timeout);
    // The last value printed so far for key ("key: value"), or a null string.
    QString lastValue(const QString& key);
    void kill();
    // Waits for the end; a program still running at the timeout is killed and
    // reported as not finished.
    RunOutcome finish(std::chrono::seconds timeout = std::chrono::seconds(120));

    qint64 pid() const { return process_.processId(); }

private:
    void readOutput();
    QProcessEnvironment env_;
    QProcess process_;
    QByteArray stdout_;
    QStringList lines_;
};

// Starts, lets the dump hook close the window right after start-up, and waits.
RunOutcome RunToCompletion(ProgramRun& run);

// Path of the program under test (the build's kelvaro).
QString ProgramPath();
// The embedded database's bytes, as linked into the program.
QByteArray EmbeddedDatabase();
// Entries of a folder other than . and ..; empty for a missing folder.
QStringList FolderEntries(const QString& path);
