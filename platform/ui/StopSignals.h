#pragma once
// The requests to stop that a session sends a program: SIGTERM (kill, a
// session manager, systemctl), SIGINT (Ctrl+C in the terminal) and SIGHUP (the
// terminal closed). The signal handler only writes the signal's number into a
// socket pair; the event loop reads it there and calls onStop, so whatever
// stopping takes runs as ordinary code on the main thread.

#include <QObject>

class QSocketNotifier;

#include <functional>

class TStopSignals : public QObject {
public:
    // Catches the three signals from now on, until the object goes, but for
    // one the program inherited as ignored, which stays so; then puts back
    // what each did before. One object at a time.
    explicit TStopSignals(std::function<void()> onStop);
    ~TStopSignals() override;
    TStopSignals(const TStopSignals&) = delete;
    TStopSignals& operator=(const TStopSignals&) = delete;

private:
    void readPending();

    std::function<void()> onStop_;
    QSocketNotifier* notifier_ = nullptr;
};
