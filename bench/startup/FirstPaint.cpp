/*
 * An event filter on the window waits for its first paint event, then queues the marker and the
 * close on the event loop.
 */
#include "FirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget* window, bool quit) : QObject(window), window_(window), quit_(quit) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Paint) {
            // Later paints must not print the marker again.
            window_->removeEventFilter(this);
            // The children paint in the same pass; report once it is done.
            QTimer::singleShot(0, window_, [window = window_, quit = quit_] {
                std::fputs("kelvaro: first paint\n", stdout);
                // Stdout into a pipe is block-buffered; without the flush a reader would see the
                // marker late.
                std::fflush(stdout);
                if (quit)
                    window->close();
            });
        }
        // False lets the window still handle the paint.
        return false;
    }

private:
    QWidget* window_;
    bool quit_;
};

}  // namespace

void ReportFirstPaintAndClose(QWidget* window)
{
    window->installEventFilter(new FirstPaintWatch(window, true));
}
