/*
 * Drives one program from launch to exit: the constructor prepares the environment, start()
 * launches the process, waitForWindow() finds the main window, and quit() or finish() collects the
 * result. The window found is kept in window_, and the control, row, text and status queries
 * search below it, so they need a successful waitForWindow() first. What was visible is stored in
 * seen_ at that moment, because a program that has ended can no longer be read over AT-SPI;
 * finish() adds exit state, messages and output to it.
 */
#include "ProgramRun.h"

#include "KelvaroResources.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <csignal>

using namespace std::chrono_literals;

namespace {

bool IsMessageBox(const AccessibleNode& node)
{
    return node.role() == QLatin1String("alert") || node.role() == QLatin1String("dialog");
}

// The program's one window that is not a message box, by its role (Qt makes
// a plain top-level widget a filler, a main-window class a frame), and by its
// object name wherever the toolkit reports it.
bool IsMainWindow(const AccessibleNode& node)
{
    if (node.role() != QLatin1String("filler") && node.role() != QLatin1String("frame"))
        return false;
    // The id may be a dotted path, of which the last part counts: "QApplication.Form1" gives
    // "Form1". Without an id the role alone decides.
    const QString id = node.id();
    return id.isEmpty() || id.section(QLatin1Char('.'), -1) == kMainWindowName;
}

}  // namespace

QStringList RunOutcome::messageTexts() const
{
    QStringList texts;
    for (const ShownMessage& message : messages)
        texts << message.text;
    return texts;
}

std::string RunOutcome::describe() const
{
    // Messages, stdout and stderr go in with one arg() call, so a "%9" inside the program's output
    // is not taken for a placeholder. Of stdout the first 4000 characters are kept, of stderr the
    // last 4000.
    return QStringLiteral("finished=%1 crashed=%2 exit=%3 started=%4 caption=%5 status=%6 rows=%7 messages=%8\n"
                          "--- stdout\n%9\n--- stderr (tail)\n%10")
        .arg(finished)
        .arg(crashed)
        .arg(exitCode)
        .arg(started)
        .arg(caption, status)
        .arg(rows)
        .arg(messageTexts().join(QLatin1Char('|')), output.left(4000), errors.right(4000))
        .toStdString();
}

bool WaitUntil(const std::function<bool()>& check, std::chrono::seconds timeout)
{
    QElapsedTimer clock;
    clock.start();
    do {
        if (check())
            return true;
        QThread::msleep(100);
    } while (clock.elapsed() < std::chrono::milliseconds(timeout).count());
    // One more look after the deadline, since the condition may have come true during the last
    // sleep.
    return check();
}

ProgramRun::ProgramRun(const PrivateDesktop& desktop, const QString& runtimeFolder)
    : desktop_(desktop), env_(QProcessEnvironment::systemEnvironment())
{
    // keys() returns a copy, so entries can be removed while looping. Variables with this prefix
    // from the caller's shell are dropped; a test adds its own through setEnv() after
    // construction.
    for (const QString& name : env_.keys())
        if (name.startsWith(QLatin1String("KELVARO_")))
            env_.remove(name);
    desktop_.enter(env_);
    env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
    env_.insert(QStringLiteral("LSAN_OPTIONS"), QStringLiteral(KELVARO_LSAN_OPTIONS));
#ifdef KELVARO_KEEP_LOADED
    // Libraries the program closes stay mapped until the leak check at its
    // end (KeepLoaded.c). Preloaded, it comes before the sanitizer's runtime,
    // which then must not insist on being first.
    const auto append = [this](const QString& name, const QString& value) {
        const QString before = env_.value(name);
        env_.insert(name, before.isEmpty() ? value : before + QLatin1Char(':') + value);
    };
    append(QStringLiteral("LD_PRELOAD"), QStringLiteral(KELVARO_KEEP_LOADED));
    append(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("verify_asan_link_order=0"));
#endif
    process_.setProcessChannelMode(QProcess::SeparateChannels);
}

ProgramRun::~ProgramRun()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(10000);
    }
}

// enter() took WAYLAND_DISPLAY out in the constructor, so the branch below runs only if it was set
// again through setEnv() or env().
void ProgramRun::start(const QString& program, const QStringList& arguments)
{
    // On Wayland, what Qt's Wayland client keeps until exit is allocated in
    // functions without symbols: full stacks let the leak suppressions name
    // the callers instead of whole libraries.
    if (env_.contains(QStringLiteral("WAYLAND_DISPLAY")))
        env_.insert(QStringLiteral("ASAN_OPTIONS"),
                    env_.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":fast_unwind_on_malloc=0"));
    // QProcess takes a copy here, so later changes to env_ do not reach the running program.
    process_.setProcessEnvironment(env_);
    process_.start(program.isEmpty() ? ProgramPath() : program, arguments);
    process_.waitForStarted(30000);
    // Kept in a member because processId() returns 0 once the process has ended.
    pid_ = process_.processId();
}

AccessibleNode ProgramRun::application() const
{
    return ApplicationOf(pid_);
}

void ProgramRun::note(const AccessibleNode& box)
{
    // The box's own description is its text; its label says it too.
    QString text = box.description();
    if (text.isEmpty())
        if (const AccessibleNode label = FindBelow(box, [](const AccessibleNode& node) {
                return node.role() == QLatin1String("label") && !node.name().isEmpty();
            }))
            text = label.name();
    messages_.push_back({box.name(), text});
}

bool ProgramRun::answer(const AccessibleNode& box)
{
    const AccessibleNode button =
        FindBelow(box, [](const AccessibleNode& node) { return node.role() == QLatin1String("push button"); });
    return button.act(QStringLiteral("Press"));
}

AccessibleNode ProgramRun::waitForMessageBox(std::chrono::seconds timeout)
{
    AccessibleNode box;
    WaitUntil(
        [&] {
            // Returning true with box still empty ends the wait early when the program is gone;
            // the caller then gets an empty node.
            if (process_.state() == QProcess::NotRunning)
                return true;
            for (const AccessibleNode& top : application().children())
                if (IsMessageBox(top) && top.is(QStringLiteral("showing")))
                    box = top;
            return static_cast<bool>(box);
        },
        timeout);
    // Noted outside the check, so once per call. The box stays open, and a later waitForWindow()
    // notes it again unless answer() has closed it by then.
    if (box)
        note(box);
    return box;
}

AccessibleNode ProgramRun::waitForWindow(std::chrono::seconds timeout)
{
    WaitUntil(
        [&] {
            if (process_.state() == QProcess::NotRunning)
                return true;
            for (const AccessibleNode& top : application().children()) {
                if (!top.is(QStringLiteral("showing")))
                    continue;
                if (IsMessageBox(top)) {
                    note(top);
                    answer(top);
                    // The box has to vanish before the next pass, or it would be noted and
                    // answered twice. This pass then returns false because its list of top windows
                    // dates from before the answer.
                    WaitUntil([&] { return !top.is(QStringLiteral("showing")); }, 30s);
                    return false;
                }
                if (IsMainWindow(top))
                    window_ = top;
            }
            return static_cast<bool>(window_);
        },
        timeout);
    if (window_) {
        seen_.started = true;
        seen_.caption = window_.name();
        seen_.rows = rows();
        seen_.status = statusLine();
    }
    return window_;
}

AccessibleNode ProgramRun::control(const QString& role, const QString& name) const
{
    return FindNamed(window_, role, name);
}

QString ProgramRun::statusLine() const
{
    const AccessibleNode bar = control(QStringLiteral("filler"), QStringLiteral("状态栏"));
    const std::vector<AccessibleNode> panels = bar.children();
    return panels.empty() ? QString() : panels.front().name();
}

int ProgramRun::rows() const
{
    return control(QStringLiteral("table"), QStringLiteral("标题列表")).rowCount();
}

QString ProgramRun::shownText() const
{
    return control(QStringLiteral("text"), QStringLiteral("信息内容")).text();
}

RunOutcome ProgramRun::quit(std::chrono::seconds timeout)
{
    // The result of the press is not looked at: if the program does not react, finish() runs into
    // its timeout and reports finished as false.
    control(QStringLiteral("push button"), QStringLiteral("退出")).act(QStringLiteral("Press"));
    return finish(timeout);
}

void ProgramRun::kill()
{
    ::kill(static_cast<pid_t>(process_.processId()), SIGKILL);
    process_.waitForFinished(30000);
}

void ProgramRun::send(int signalNumber)
{
    ::kill(static_cast<pid_t>(process_.processId()), signalNumber);
}

RunOutcome ProgramRun::finish(std::chrono::seconds timeout)
{
    RunOutcome outcome = seen_;
    // The state is asked first because waitForFinished() returns false for a process that has
    // already ended, which would look like a hang.
    outcome.finished = process_.state() == QProcess::NotRunning
                       || process_.waitForFinished(static_cast<int>(std::chrono::milliseconds(timeout).count()));
    if (!outcome.finished) {
        process_.kill();
        process_.waitForFinished(10000);
    }
    // A program killed above counts as crashed too, so look at finished first to tell a hang from
    // a crash.
    outcome.crashed = process_.exitStatus() == QProcess::CrashExit;
    outcome.exitCode = process_.exitCode();
    outcome.messages = messages_;
    // Reading empties QProcess's buffers, so a second finish() does not return this output again.
    outcome.output = QString::fromUtf8(process_.readAllStandardOutput());
    outcome.errors = QString::fromUtf8(process_.readAllStandardError());
    return outcome;
}

RunOutcome RunToCompletion(ProgramRun& run, const QString& program)
{
    run.start(program);
    if (!run.waitForWindow(120s))
        return run.finish(1s);
    return run.quit();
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
    // Hidden and System bring in dot files, sockets and broken links, so that leftovers of those
    // kinds are listed too.
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}
