#pragma once
// Qt input events as window messages: which events count as input, and the
// message record each one becomes.

#include "ui/Messages.h"

#include <optional>

class QEvent;
class QWidget;

// The message for an input event, with coordinates relative to `grid`, or
// nothing when the event is not input a window procedure sees.
std::optional<TMessage> MessageFromEvent(QEvent* event, const QWidget* grid, const QWidget* receiver);
