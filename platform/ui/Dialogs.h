#pragma once
// The program's one kind of message: a modal box with the application title as
// caption, the text, no icon and one OK button, centred on the screen.

#include <QString>

#include <functional>

void ShowMessage(const QString& text);

// Replaces the box, for tests: the hook receives caption and text and returns
// at once. An empty hook restores the real box.
using TMessageBoxHook = std::function<void(const QString& caption, const QString& text)>;
void SetMessageBoxHook(TMessageBoxHook hook);
