#pragma once
// Shared pieces of the tests that drive widgets: the message boxes a test
// raised, and input sent as Qt delivers it.

#include "QtPrinters.h"

#include <QPointF>
#include <QString>
#include <QStringList>
#include <Qt>

#include <vector>

class QWidget;

// Every message box shown, in order (caption, text), instead of a modal box.
struct ShownMessage {
    QString caption;
    QString text;
};
std::vector<ShownMessage>& ShownMessages();
QStringList ShownMessageTexts();
// Puts the recorder in place of the modal box.
void RecordMessageBoxes();

// A wheel turn over a widget, delivered through the application as a real one.
void TurnWheel(QWidget* target, int delta, Qt::Orientation orientation = Qt::Vertical,
               Qt::ScrollPhase phase = Qt::NoScrollPhase);
// The same at a point of target.
void TurnWheelAt(QWidget* target, QPointF local, int delta, Qt::Orientation orientation = Qt::Vertical,
                 Qt::ScrollPhase phase = Qt::NoScrollPhase);

// What a control shows of its text, as Qt renders it: markup read as markup
// comes out without its tags (the accessible name of a label, plain).
QString ShownTextOf(QWidget* control);
