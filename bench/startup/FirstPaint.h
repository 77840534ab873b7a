#pragma once
// The start-up benchmark's marker: "kelvaro: first paint" on stdout once the
// main window has painted for the first time, then the window closes.

class QWidget;

void ReportFirstPaintAndClose(QWidget* window);
