#pragma once
// Real input into a private desktop through xdotool, as a user's mouse and
// keyboard would give it, and the clipboard through xclip.

#include "PrivateDesktop.h"

#include <QPoint>
#include <QString>

// button as X numbers them: 1 left, 3 right.
void Click(const PrivateDesktop& desktop, QPoint screenPoint, int button = 1);
void Type(const PrivateDesktop& desktop, const QString& text);
void PressKey(const PrivateDesktop& desktop, const QString& keyName);
QString Clipboard(const PrivateDesktop& desktop);
