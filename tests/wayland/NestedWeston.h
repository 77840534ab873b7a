#pragma once
// A Wayland compositor of the test's own: Debian's weston, nested with its X11
// backend in the test desktop's X server, so that xdotool's real input on that
// server reaches it, and import's screenshot of that server shows its output.
// Its socket lives in a private runtime folder; it ends with the object.

#include "PrivateDesktop.h"

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

// The output weston shows, at the top left of the test's screen.
inline const QRect kWestonOutput(0, 0, 1000, 740);

class NestedWeston {
public:
    explicit NestedWeston(const PrivateDesktop& desktop);
    ~NestedWeston();
    NestedWeston(const NestedWeston&) = delete;
    NestedWeston& operator=(const NestedWeston&) = delete;

    bool running() const { return refusal_.isEmpty(); }
    QString refusal() const { return refusal_; }
    // For WAYLAND_DISPLAY: the socket's full path.
    QString socket() const { return socket_; }
    // What weston printed so far (for failure messages).
    QString log() const;

    // The desktop's X screen as it shows now; weston's output fills its top left.
    QImage screenshot() const;

private:
    void syncPointer() const;

    const PrivateDesktop& desktop_;
    QTemporaryDir runtime_;
    QProcess weston_;
    QString socket_;
    QString refusal_;
};
