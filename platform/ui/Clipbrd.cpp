/*
 * Keeps one pair of clipboard functions for the whole program, set to QClipboard's on first use
 * and overwritten in place by SetClipboard.
 */
#include "ui/Clipbrd.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

TClipboard SystemClipboard()
{
    TClipboard system;
    system.SetText = [](const QString& text) { QGuiApplication::clipboard()->setText(text); };
    system.AsText = [] { return QGuiApplication::clipboard()->text(); };
    return system;
}

}  // namespace

TClipboard& Clipboard()
{
    static TClipboard current = SystemClipboard();
    return current;
}

void SetClipboard(TClipboard replacement)
{
    // One missing function is enough to restore both.
    if (!replacement.SetText || !replacement.AsText)
        replacement = SystemClipboard();
    Clipboard() = std::move(replacement);
}
