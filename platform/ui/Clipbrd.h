#pragma once
// The system clipboard as plain text, replaceable in tests.

#include <QString>

#include <functional>

struct TClipboard {
    std::function<void(const QString& text)> SetText;
    std::function<QString()> AsText;
};

// The clipboard in use: QClipboard unless a test put its own in place.
TClipboard& Clipboard();
// Replaces the clipboard; an empty argument restores the system clipboard.
void SetClipboard(TClipboard replacement);
