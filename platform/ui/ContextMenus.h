#pragma once
// Further actions in a control's right-click menu, after the control's own
// items: opened by the right button, the menu key or Shift+F10.

#include <QList>

class QAbstractItemView;
class QAction;
class QPlainTextEdit;

// After the text box's standard items (copy, select all, ...).
void OfferInContextMenu(QPlainTextEdit& box, const QList<QAction*>& actions);
// A list has no menu of its own: the actions alone.
void OfferInContextMenu(QAbstractItemView& list, const QList<QAction*>& actions);
