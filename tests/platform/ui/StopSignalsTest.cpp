// The stop signals' handlers leave alone what the user set up before: a
// signal inherited as ignored stays ignored, and at the end each signal does
// again what it did before. Its own program, with no application object, as
// one set of handlers is caught at a time.

#include "ui/StopSignals.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <csignal>

namespace {

volatile std::sig_atomic_t gEarlierHandlerRan = 0;

extern "C" void EarlierHandler(int /*signal*/)
{
    gEarlierHandlerRan = 1;
}

struct sigaction ActionOf(int signal)
{
    struct sigaction action = {};
    sigaction(signal, nullptr, &action);
    return action;
}

void Set(int signal, void (*handler)(int), int flags = 0)
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(signal, &action, nullptr);
}

TEST(StopSignals, LeaveAnIgnoredSignalIgnoredAndPutBackWhatEachDidBefore)
{
    int argc = 1;
    char name[] = "test_platform_ui_signals";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    Set(SIGTERM, EarlierHandler, SA_NODEFER);
    Set(SIGINT, SIG_DFL);
    Set(SIGHUP, SIG_IGN);
    {
        bool stopped = false;
        TStopSignals catching([&] { stopped = true; });
        EXPECT_EQ(ActionOf(SIGHUP).sa_handler, SIG_IGN) << "an ignored hang-up was taken over";
        std::raise(SIGHUP);
        std::raise(SIGTERM);
        QElapsedTimer clock;
        clock.start();
        while (!stopped && clock.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        EXPECT_TRUE(stopped) << "SIGTERM was not caught";
        EXPECT_EQ(gEarlierHandlerRan, 0);
    }
    EXPECT_EQ(ActionOf(SIGTERM).sa_handler, EarlierHandler);
    EXPECT_EQ(ActionOf(SIGTERM).sa_flags & SA_NODEFER, SA_NODEFER);
    EXPECT_EQ(ActionOf(SIGINT).sa_handler, SIG_DFL);
    EXPECT_EQ(ActionOf(SIGHUP).sa_handler, SIG_IGN);
    std::raise(SIGTERM);
    EXPECT_EQ(gEarlierHandlerRan, 1);
}

}  // namespace
