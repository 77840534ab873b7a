/*
 * Turns Qt mouse, wheel and key events into TMessage records laid out as Windows packs them.
 * MessageFromEvent picks a builder by event type; each builder fills Msg, WParam and LParam
 * through the small packing helpers, or gives nothing for an event with no counterpart. The
 * originating event is attached last, in one place, so every record returned points back to it.
 */
#include "ui/InputMessages.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

namespace {

// Clamps before narrowing, so a value out of range sticks at the limit instead of changing sign:
// 40000 becomes 32767, where a bare cast would give -25536. Negative values keep their two's
// complement bits, -5 becoming 0xFFFB.
std::uint16_t Low16(int value)
{
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(value, -32768, 32767)));
}

// Packs x into the low half and y into the high half, both signed: (10, -2) gives 0xFFFE000A.
std::int32_t PointParam(QPoint p)
{
    return static_cast<std::int32_t>(MakeWParam(Low16(p.x()), Low16(p.y())));
}

std::uint16_t KeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    std::uint32_t state = 0;
    if (buttons & Qt::LeftButton)
        state |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        state |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        state |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        state |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        state |= MK_CONTROL;
    return static_cast<std::uint16_t>(state);
}

// Relies on each button's down, up and double-click codes being consecutive: a left release is
// 0x0201 + 1 = 0x0202. Other buttons give 0, which MouseMessage takes as no message.
std::uint32_t ButtonMessage(QEvent::Type type, Qt::MouseButton button)
{
    int offset = 0;  // down
    if (type == QEvent::MouseButtonRelease)
        offset = 1;
    else if (type == QEvent::MouseButtonDblClick)
        offset = 2;
    switch (button) {
    case Qt::LeftButton:
        return WM_LBUTTONDOWN + static_cast<std::uint32_t>(offset);
    case Qt::RightButton:
        return WM_RBUTTONDOWN + static_cast<std::uint32_t>(offset);
    case Qt::MiddleButton:
        return WM_MBUTTONDOWN + static_cast<std::uint32_t>(offset);
    default:
        return 0;
    }
}

// Windows virtual-key codes for the keys a grid reacts to; letters and digits
// share their codes with ASCII.
std::uint32_t VirtualKey(int key)
{
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return static_cast<std::uint32_t>(key);
    switch (key) {
    case Qt::Key_Backspace:
        return 0x08;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 0x09;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 0x0D;
    case Qt::Key_Shift:
        return 0x10;
    case Qt::Key_Control:
        return 0x11;
    case Qt::Key_Alt:
        return 0x12;
    case Qt::Key_Escape:
        return 0x1B;
    case Qt::Key_Space:
        return 0x20;
    case Qt::Key_PageUp:
        return 0x21;
    case Qt::Key_PageDown:
        return 0x22;
    case Qt::Key_End:
        return 0x23;
    case Qt::Key_Home:
        return 0x24;
    case Qt::Key_Left:
        return 0x25;
    case Qt::Key_Up:
        return 0x26;
    case Qt::Key_Right:
        return 0x27;
    case Qt::Key_Down:
        return 0x28;
    case Qt::Key_Insert:
        return 0x2D;
    case Qt::Key_Delete:
        return 0x2E;
    case Qt::Key_F2:
        return 0x71;
    // An unlisted key still produces a message, with WParam 0; only its Event tells which key it
    // was.
    default:
        return 0;
    }
}

std::optional<TMessage> MouseMessage(QMouseEvent* e, const QWidget* grid, const QWidget* receiver)
{
    TMessage m;
    if (e->type() == QEvent::MouseMove)
        m.Msg = WM_MOUSEMOVE;
    else
        m.Msg = ButtonMessage(e->type(), e->button());
    if (m.Msg == 0)
        return std::nullopt;
    m.WParam = KeyState(e->buttons(), e->modifiers());
    // The event's position is relative to the receiver, which must be the grid or a widget inside
    // it for mapTo to work.
    m.LParam = PointParam(receiver->mapTo(grid, e->position().toPoint()));
    return m;
}

std::optional<TMessage> WheelMessage(QWheelEvent* e)
{
    const QPoint angle = e->angleDelta();
    // A touchpad's gesture starts and ends with events that turn nothing
    // (ScrollBegin, ScrollEnd); a wheel message always carries a turn.
    if (angle.isNull())
        return std::nullopt;
    TMessage m;
    int delta = 0;
    // A diagonal turn counts as vertical and its sideways part is dropped; only a purely sideways
    // one becomes WM_MOUSEHWHEEL.
    if (angle.y() != 0 || angle.x() == 0) {
        m.Msg = WM_MOUSEWHEEL;
        delta = angle.y();
    } else {
        // Qt counts a tilt to the left as positive; Windows counts to the right.
        m.Msg = WM_MOUSEHWHEEL;
        delta = -angle.x();
    }
    m.WParam = MakeWParam(KeyState(e->buttons(), e->modifiers()), Low16(delta));
    // Wheel messages carry the pointer in global coordinates, unlike the mouse messages above.
    m.LParam = PointParam(e->globalPosition().toPoint());
    return m;
}

std::optional<TMessage> KeyMessage(QKeyEvent* e)
{
    TMessage m;
    m.Msg = e->type() == QEvent::KeyPress ? WM_KEYDOWN : WM_KEYUP;
    m.WParam = VirtualKey(e->key());
    // The low bits hold a repeat count of 1; bit 30 says the key was already down, so an
    // auto-repeat gives 0x40000001.
    m.LParam = e->isAutoRepeat() ? (1 << 30) | 1 : 1;
    return m;
}

}  // namespace

std::optional<TMessage> MessageFromEvent(QEvent* event, const QWidget* grid, const QWidget* receiver)
{
    std::optional<TMessage> message;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        message = MouseMessage(static_cast<QMouseEvent*>(event), grid, receiver);
        break;
    case QEvent::Wheel:
        message = WheelMessage(static_cast<QWheelEvent*>(event));
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        message = KeyMessage(static_cast<QKeyEvent*>(event));
        break;
    default:
        break;
    }
    // The pointer is borrowed: it is good only while Qt is still delivering the event.
    if (message)
        message->Event = event;
    return message;
}
