/*
 * Collects the message boxes that the code under test raises and sends made-up wheel events to
 * widgets. The hook set by RecordMessageBoxes appends to one process-wide list that nothing here
 * empties, so entries of an earlier test stay until a caller clears it through the reference from
 * ShownMessages.
 */
#include "UiTestSupport.h"

#include "ui/Dialogs.h"

#include <QAccessible>
#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

std::vector<ShownMessage>& ShownMessages()
{
    static std::vector<ShownMessage> messages;
    return messages;
}

QStringList ShownMessageTexts()
{
    QStringList texts;
    for (const ShownMessage& message : ShownMessages())
        texts << message.text;
    return texts;
}

void RecordMessageBoxes()
{
    SetMessageBoxHook([](const QString& caption, const QString& text) { ShownMessages().push_back({caption, text}); });
}

void TurnWheel(QWidget* target, int delta, Qt::Orientation orientation, Qt::ScrollPhase phase)
{
    TurnWheelAt(target, QPointF(target->width() / 2.0, target->height() / 2.0), delta, orientation, phase);
}

void TurnWheelAt(QWidget* target, QPointF local, int delta, Qt::Orientation orientation, Qt::ScrollPhase phase)
{
    // Qt counts angle deltas in eighths of a degree: 120 is one 15-degree notch of a common wheel.
    const QPoint angle = orientation == Qt::Vertical ? QPoint(0, delta) : QPoint(delta, 0);
    QWheelEvent wheel(local, target->mapToGlobal(local), QPoint(), angle, Qt::NoButton, Qt::NoModifier, phase, false);
    QApplication::sendEvent(target, &wheel);
}

QString ShownTextOf(QWidget* control)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}
