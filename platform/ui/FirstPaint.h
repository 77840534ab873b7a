#pragma once
// Work that waits until a widget has painted for the first time: done then,
// once the paint is on the screen, and never again.

#include <QWidget>

#include <functional>

void AfterFirstPaint(QWidget& widget, std::function<void()> then);
