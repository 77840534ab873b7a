/*
 * Queues nodes that gain the focus and lets a caller wait for one it accepts. The listener fills
 * the queue only while waitFor runs GLib's main context, so both work on one thread without a
 * lock.
 */
#include "FocusWatch.h"

#include <QElapsedTimer>
#include <QThread>

#include <atspi/atspi.h>

#include <deque>

struct FocusWatch::Heard {
    AtspiEventListener* listener = nullptr;
    std::deque<AccessibleNode> focused;
};

namespace {

constexpr const char* kFocusEvent = "object:state-changed:focused";

// A non-zero detail1 means the state was gained. The callback owns the event, and freeing it drops
// its source, so the queued node needs its own reference.
void NoteFocus(AtspiEvent* event, void* data)
{
    auto& focused = *static_cast<std::deque<AccessibleNode>*>(data);
    if (event->detail1 && event->source)
        focused.emplace_back(static_cast<AtspiAccessible*>(g_object_ref(event->source)));
    g_boxed_free(ATSPI_TYPE_EVENT, event);
}

}  // namespace

FocusWatch::FocusWatch() : heard_(std::make_unique<Heard>())
{
    heard_->listener = atspi_event_listener_new(NoteFocus, &heard_->focused, nullptr);
    atspi_event_listener_register(heard_->listener, kFocusEvent, nullptr);
}

FocusWatch::~FocusWatch()
{
    atspi_event_listener_deregister(heard_->listener, kFocusEvent, nullptr);
    g_object_unref(heard_->listener);
}

AccessibleNode FocusWatch::waitFor(const std::function<bool(const AccessibleNode&)>& match,
                                   std::chrono::seconds timeout)
{
    QElapsedTimer clock;
    clock.start();
    do {
        // The events come as bus messages, delivered by GLib's main context.
        while (g_main_context_iteration(nullptr, FALSE)) {}
        // Rejected nodes are dropped for good; those behind a match stay queued for the next call.
        while (!heard_->focused.empty()) {
            const AccessibleNode node = heard_->focused.front();
            heard_->focused.pop_front();
            if (match(node))
                return node;
        }
        QThread::msleep(50);
    } while (clock.elapsed() < std::chrono::milliseconds(timeout).count());
    return {};
}
