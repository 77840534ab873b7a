#pragma once
// The text size of a text box, for the reader's eyes: Ctrl with the wheel
// over it, and Ctrl+plus, Ctrl+minus and Ctrl+0 in it, enlarge, shrink and
// reset its text, from the size it has when zoom is enabled (its font then)
// up to four times it. Nothing else changes: the box keeps its place and
// size, the wheel without Ctrl scrolls, and the size lasts while the box does.

class QPlainTextEdit;

void EnableTextZoom(QPlainTextEdit& box);
// The box's text size now as a multiple of its own, 1 until it is enlarged.
double TextZoomOf(const QPlainTextEdit& box);
