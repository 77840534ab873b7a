/*
 * Runs a program as a child process in a prepared environment and turns its output into lines to
 * wait for and query. Each read moves the complete lines from a byte buffer to lines_; waits and
 * lookups work on that list, and finish packs it into a RunOutcome with the exit state. Changes to
 * env_ count only before start, which hands it to the process.
 */
#include "ProgramRun.h"

#include "KelvaroResources.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <csignal>

QStringList RunOutcome::values(const QString& key) const
{
    // For the key "rows", the line "rows: 12" gives "12", while "rowset: 3" does not match.
    const QString prefix = key + QStringLiteral(": ");
    QStringList found;
    for (const QString& line : lines)
        if (line.startsWith(prefix))
            found << line.mid(prefix.size());
    return found;
}

QString RunOutcome::last(const QString& key) const
{
    const QStringList found = values(key);
    return found.isEmpty() ? QString() : found.last();
}

std::string RunOutcome::describe() const
{
    // The two texts go in with one arg call, so a "%5" inside the program's own output is not
    // taken for a placeholder.
    return QStringLiteral("finished=%1 crashed=%2 exit=%3\n--- stdout\n%4\n--- stderr (tail)\n%5")
        .arg(finished)
        .arg(crashed)
        .arg(exitCode)
        .arg(lines.join(QLatin1Char('\n')).left(4000), errors.right(4000))
        .toStdString();
}

ProgramRun::ProgramRun(const QString& runtimeFolder, const QString& dumpMode)
    : env_(QProcessEnvironment::systemEnvironment())
{
    // Settings from the caller's shell must not steer the child. keys() returns a copy, so
    // removing entries does not disturb the loop.
    for (const QString& name : env_.keys())
        if (name.startsWith(QLatin1String("KELVARO_")))
            env_.remove(name);
    env_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
    env_.insert(QStringLiteral("KELVARO_TEST_DUMP"), dumpMode);
    env_.insert(QStringLiteral("LSAN_OPTIONS"),
                QStringLiteral("suppressions=" KELVARO_LSAN_SUPPRESSIONS ":print_suppressions=0"));
    process_.setProcessChannelMode(QProcess::SeparateChannels);
}

ProgramRun::~ProgramRun()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(10000);
    }
}

void ProgramRun::start(const QString& program)
{
    process_.setProcessEnvironment(env_);
    process_.start(program.isEmpty() ? ProgramPath() : program, {});
    process_.waitForStarted(30000);
}

void ProgramRun::readOutput()
{
    // Split as bytes and decoded per line: a UTF-8 character cut between two reads stays whole.
    stdout_ += process_.readAllStandardOutput();
    qsizetype end = 0;
    while ((end = stdout_.indexOf('\n')) >= 0) {
        lines_ << QString::fromUtf8(stdout_.left(end));
        stdout_.remove(0, end + 1);
    }
}

bool ProgramRun::waitForLine(const QString& line, std::chrono::seconds timeout)
{
    return waitFor([&line](const QString& printed) { return printed == line; }, timeout);
}

bool ProgramRun::waitFor(const std::function<bool(const QString& line)>& check, std::chrono::seconds timeout)
{
    QElapsedTimer clock;
    clock.start();
    // Starts at the first line ever read, so a line printed before the call also counts; seen then
    // keeps later rounds from checking a line twice.
    for (qsizetype seen = 0;;) {
        readOutput();
        for (; seen < lines_.size(); ++seen)
            if (check(lines_[seen]))
                return true;
        // Tested after reading, so the last output of an ended process is still checked, even with
        // a timeout of zero.
        if (process_.state() == QProcess::NotRunning || clock.elapsed() >= std::chrono::milliseconds(timeout).count())
            return false;
        process_.waitForReadyRead(200);
    }
}

QString ProgramRun::lastValue(const QString& key)
{
    readOutput();
    RunOutcome sofar;
    sofar.lines = lines_;
    return sofar.last(key);
}

void ProgramRun::kill()
{
    ::kill(static_cast<pid_t>(process_.processId()), SIGKILL);
    process_.waitForFinished(30000);
}

RunOutcome ProgramRun::finish(std::chrono::seconds timeout)
{
    RunOutcome outcome;
    // The state comes first because waitForFinished returns false for a process that has already
    // ended.
    outcome.finished = process_.state() == QProcess::NotRunning
                       || process_.waitForFinished(static_cast<int>(std::chrono::milliseconds(timeout).count()));
    // A run killed here reports finished as false and crashed as true, so look at finished first.
    if (!outcome.finished) {
        process_.kill();
        process_.waitForFinished(10000);
    }
    readOutput();
    // Last output without a closing newline still becomes a line.
    if (!stdout_.isEmpty())
        lines_ << QString::fromUtf8(stdout_);
    stdout_.clear();
    outcome.crashed = process_.exitStatus() == QProcess::CrashExit;
    outcome.exitCode = process_.exitCode();
    outcome.lines = lines_;
    outcome.errors = QString::fromUtf8(process_.readAllStandardError());
    return outcome;
}

RunOutcome RunToCompletion(ProgramRun& run)
{
    run.start();
    return run.finish();
}

QString ProgramPath()
{
    return QStringLiteral(KELVARO_PROGRAM);
}

QByteArray EmbeddedDatabase()
{
    InitKelvaroResources();
    QFile resource(QStringLiteral(":/MDB/_"));
    return resource.open(QIODevice::ReadOnly) ? resource.readAll() : QByteArray();
}

QStringList FolderEntries(const QString& path)
{
    // Hidden and System bring in dot files, sockets and broken links, which a plain listing would
    // leave out.
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}
