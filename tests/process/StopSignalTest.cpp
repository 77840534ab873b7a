// A request to stop from outside (kill, Ctrl+C, a closed terminal) ends the
// program as closing its window does: the working copy is deleted, the
// program ends with status 0. Also while a message box waits for its button,
// the start-up's own among them.

#include "DesktopTestMain.h"
#include "Folders.h"
#include "ProgramRun.h"

#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <string>
#include <tuple>

using namespace std::chrono_literals;

namespace {

enum class Moment { WindowUp, MessageBoxUp, StartUpMessageUp };

struct Signal {
    int number;
    const char* name;
};

const Signal kSignals[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};
const char* const kMoments[] = {"WindowUp", "MessageBoxUp", "StartUpMessageUp"};

void PrintTo(const Signal& signal, std::ostream* out)
{
    *out << signal.name;
}

void PrintTo(Moment moment, std::ostream* out)
{
    *out << kMoments[static_cast<int>(moment)];
}

class StopSignal : public ::testing::TestWithParam<std::tuple<Signal, Moment>> {
protected:
    // Brings the program to the moment; false (with the reason noted) if it
    // did not get there.
    bool reach(Moment moment)
    {
        if (moment == Moment::StartUpMessageUp) {
            // An empty working copy: the start-up ends in its message.
            program.start(QStringLiteral(KELVARO_DAMAGED_COPY), {QStringLiteral("truncate 0")});
            return static_cast<bool>(program.waitForMessageBox(120s));
        }
        program.start();
        if (!program.waitForWindow(120s))
            return false;
        if (moment == Moment::WindowUp)
            return true;
        // Nothing is shown yet, so the copy is refused with a message.
        return program.control(QStringLiteral("push button"), QStringLiteral("复制")).act(QStringLiteral("Press"))
               && static_cast<bool>(program.waitForMessageBox(30s));
    }

    ScratchFolder scratch;
    ProgramRun program{TestDesktop(), scratch.runtime()};
};

TEST_P(StopSignal, RunsTheCloseSequenceAndEndsWithStatusZero)
{
    const auto& [signal, moment] = GetParam();
    ASSERT_TRUE(reach(moment)) << program.finish(1s).describe();
    ASSERT_TRUE(QFile::exists(scratch.workingCopy())) << "no working copy to delete";

    program.send(signal.number);
    const RunOutcome run = program.finish(60s);
    ASSERT_TRUE(run.finished) << "still running after " << signal.name << "\n" << run.describe();
    EXPECT_FALSE(run.crashed) << "ended by " << signal.name << " itself\n" << run.describe();
    EXPECT_EQ(run.exitCode, 0) << run.describe();
    EXPECT_FALSE(QFile::exists(scratch.workingCopy())) << "the working copy stayed behind";
    EXPECT_TRUE(HoldsOthersEntries(scratch.runtime())) << FolderEntries(scratch.runtime()).join(' ').toStdString();
}

std::string CaseName(const ::testing::TestParamInfo<StopSignal::ParamType>& each)
{
    return std::string(std::get<0>(each.param).name) + "_" + kMoments[static_cast<int>(std::get<1>(each.param))];
}

INSTANTIATE_TEST_SUITE_P(Each, StopSignal,
                         ::testing::Combine(::testing::ValuesIn(kSignals),
                                            ::testing::Values(Moment::WindowUp, Moment::MessageBoxUp,
                                                              Moment::StartUpMessageUp)),
                         CaseName);

// A signal the program was started with ignored stays ignored: started under
// nohup, it lives on when the terminal closes, and ends as ever on "退出".
TEST(InheritedSignal, AnIgnoredHangUpLeavesTheProgramRunning)
{
    ScratchFolder scratch;
    ProgramRun program{TestDesktop(), scratch.runtime()};
    program.setChildSetup([] { std::signal(SIGHUP, SIG_IGN); });
    program.start();
    ASSERT_TRUE(program.waitForWindow(120s)) << program.finish(1s).describe();

    program.send(SIGHUP);
    // Long enough for the close sequence the signal would have started.
    WaitUntil([&] { return !QFile::exists(scratch.workingCopy()) || !program.application(); }, 3s);
    ASSERT_TRUE(QFile::exists(scratch.workingCopy()) && program.application())
        << "a hang-up the program was told to ignore ended it\n"
        << program.finish(1s).describe();
    const RunOutcome run = program.quit();
    EXPECT_TRUE(run.finished && !run.crashed && run.exitCode == 0) << run.describe();
}

}  // namespace
