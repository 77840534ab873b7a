#pragma once
// Marked runs in a memo's text, as character formats of its document: the
// text itself stays as it is (what it holds, copies and reports), and a screen
// reader meets the runs as text attributes (a background colour).

#include "text/TextRun.h"

#include <QList>

class TMemo;

// Marks the runs and scrolls the memo to the first; replaces earlier marks.
// The runs are places in the memo's own text (TMemo::Text()), where a line
// break is one character whatever the text it was set from had.
// The marks last until the text is next shown, or the user first edits it;
// neither they nor ClearHighlights touch the user's undo history.
void HighlightRuns(TMemo& memo, const QList<TextRun>& runs);
// Takes every mark away.
void ClearHighlights(TMemo& memo);
