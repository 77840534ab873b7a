#include "ui/StopSignals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <stdexcept>
#include <utility>

#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> kStopSignals = {SIGTERM, SIGINT, SIGHUP};

// [0] is written by the handler, [1] read by the event loop. Both ends are
// non-blocking: the handler never waits, and the reader stops at empty.
std::array<int, 2> gPair = {-1, -1};

extern "C" void NoteStopSignal(int signal)
{
    const int saved = errno;
    const auto number = static_cast<unsigned char>(signal);
    // A full socket already holds a request to stop: nothing is lost.
    [[maybe_unused]] const ssize_t written = ::write(gPair[0], &number, 1);
    errno = saved;
}

// What each stop signal did before the handler came: put back at the end.
std::array<struct sigaction, kStopSignals.size()> gEarlier{};

bool Ignored(const struct sigaction& action)
{
    return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_IGN;
}

void CatchStopSignals()
{
    struct sigaction action = {};
    action.sa_handler = NoteStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
        sigaction(kStopSignals[i], nullptr, &gEarlier[i]);
        // One the program was started with ignored (nohup, a shell's
        // background job) the user meant to be ignored.
        if (!Ignored(gEarlier[i]))
            sigaction(kStopSignals[i], &action, nullptr);
    }
}

void RestoreStopSignals()
{
    for (std::size_t i = 0; i < kStopSignals.size(); ++i)
        sigaction(kStopSignals[i], &gEarlier[i], nullptr);
}

}  // namespace

TStopSignals::TStopSignals(std::function<void()> onStop) : onStop_(std::move(onStop))
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, gPair.data()) != 0)
        throw std::runtime_error("no socket pair for the stop signals");
    notifier_ = new QSocketNotifier(gPair[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TStopSignals::readPending);
    CatchStopSignals();
}

TStopSignals::~TStopSignals()
{
    RestoreStopSignals();
    delete notifier_;  // before its socket closes
    for (int& end : gPair) {
        ::close(end);
        end = -1;
    }
}

void TStopSignals::readPending()
{
    std::array<unsigned char, 64> numbers{};
    bool any = false;
    while (::read(gPair[1], numbers.data(), numbers.size()) > 0)
        any = true;
    if (any && onStop_)
        onStop_();
}
