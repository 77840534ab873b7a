#pragma once
// For the start-up benchmark: when KELVARO_FIRST_PAINT is set, the program
// prints "kelvaro: first paint" once the main window has painted for the
// first time; with the value "quit" it then closes the window.

class QWidget;

void WatchFirstPaint(QWidget* window);
