/*
 * Turns what a run showed into gtest assertion results in two ways: live, by waiting on a running
 * ProgramRun, or afterwards, from the RunOutcome it left. Both end in the same caption comparison,
 * so a missing window and a wrong caption give different messages.
 */
#include "MainWindow.h"

using namespace std::chrono_literals;

namespace {

::testing::AssertionResult CaptionIsTheProgramsOwn(const QString& caption)
{
    if (caption == kCaption)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the main window's caption is \"" << caption.toStdString() << "\", not \""
                                         << kCaption.toStdString() << "\"";
}

}  // namespace

::testing::AssertionResult ShowsMainWindow(ProgramRun& program, std::chrono::seconds timeout)
{
    const AccessibleNode window = program.waitForWindow(timeout);
    if (!window)
        return ::testing::AssertionFailure() << "no main window within " << timeout.count() << " s\n"
                                             << program.finish(1s).describe();
    // Whatever the verdict on the caption, the program is left running here for the caller to use
    // or end.
    return CaptionIsTheProgramsOwn(window.name());
}

::testing::AssertionResult ShowedCaption(const RunOutcome& run)
{
    if (!run.started)
        return ::testing::AssertionFailure() << "the main window did not show\n" << run.describe();
    return CaptionIsTheProgramsOwn(run.caption);
}
