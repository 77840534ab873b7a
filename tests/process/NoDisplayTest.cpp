// With no display for the platform Qt would take, whatever QT_QPA_PLATFORM
// says, the program tells how to get in and ends with status 2, before Qt
// could end it without a word the user can act on. A platform that needs no
// display server is let be.

#include "DesktopTestMain.h"
#include "Folders.h"
#include "ProgramRun.h"

#include <QFile>

#include <gtest/gtest.h>

#include <csignal>

using namespace std::chrono_literals;

namespace {

struct Case {
    const char* what;
    const char* platform;
    const char* waylandDisplay;  // nullptr: unset
};

TEST(NoDisplay, EveryPlatformThatNeedsOneMissingItGetsTheProgramsOwnMessage)
{
    const Case cases[] = {
        {"xcb without DISPLAY", "xcb", nullptr},
        {"wayland without WAYLAND_DISPLAY", "wayland", nullptr},
        {"wayland, its socket not there", "wayland", "kelvaro-test-no-such-socket"},
        {"none chosen, a Wayland name with no socket", "", "kelvaro-test-no-such-socket"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        ScratchFolder scratch;
        ProgramRun program{TestDesktop(), scratch.runtime()};
        program.env().remove(QStringLiteral("DISPLAY"));
        program.setEnv(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(each.platform));
        if (each.waylandDisplay)
            program.setEnv(QStringLiteral("WAYLAND_DISPLAY"), QString::fromLatin1(each.waylandDisplay));
        else
            program.env().remove(QStringLiteral("WAYLAND_DISPLAY"));
        program.start();
        const RunOutcome run = program.finish(60s);
        ASSERT_TRUE(run.finished) << run.describe();
        EXPECT_FALSE(run.crashed) << run.describe();
        EXPECT_EQ(run.exitCode, 2) << run.describe();
        EXPECT_TRUE(run.errors.startsWith(QLatin1String("kelvaro: no display found."))) << run.describe();
        EXPECT_FALSE(QFile::exists(scratch.workingCopy()));
    }
}

TEST(NoDisplay, APlatformThatNeedsNoneStarts)
{
    ScratchFolder scratch;
    ProgramRun program{TestDesktop(), scratch.runtime()};
    program.env().remove(QStringLiteral("DISPLAY"));
    program.env().remove(QStringLiteral("WAYLAND_DISPLAY"));
    program.setEnv(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.start();
    EXPECT_TRUE(WaitUntil([&] { return QFile::exists(scratch.workingCopy()); }, 120s)) << "it did not start";
    program.send(SIGTERM);
    const RunOutcome run = program.finish(60s);
    EXPECT_TRUE(run.finished && !run.crashed && run.exitCode == 0) << run.describe();
}

}  // namespace
