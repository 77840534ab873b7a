#include "ui/MemoHighlight.h"

#include "ui/StdCtrls.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace {

QTextCharFormat HighlightFormat()
{
    QTextCharFormat format;
    format.setBackground(QColor(255, 230, 80));
    format.setForeground(QColor(Qt::black));
    return format;
}

// Formats set here are no edits of the user's: they stay off the undo stack.
template <typename Change>
void OffTheRecord(TMemo& memo, Change change)
{
    QTextDocument* document = memo.document();
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    change(QTextCursor(document));
    document->setUndoRedoEnabled(undo);
}

}  // namespace

void HighlightRuns(TMemo& memo, const QList<TextRun>& runs)
{
    ClearHighlights(memo);
    if (runs.isEmpty())
        return;
    const auto end = static_cast<int>(memo.document()->characterCount() - 1);
    OffTheRecord(memo, [&](QTextCursor cursor) {
        const QTextCharFormat format = HighlightFormat();
        cursor.beginEditBlock();  // one layout for all the runs, not one each
        for (const TextRun& run : runs) {
            cursor.setPosition(std::min(static_cast<int>(run.start), end));
            cursor.setPosition(std::min(static_cast<int>(run.start + run.length), end), QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(format);
        }
        cursor.endEditBlock();
    });
    QTextCursor first(memo.document());
    first.setPosition(std::min(static_cast<int>(runs.front().start), end));
    memo.setTextCursor(first);
    memo.ensureCursorVisible();
}

void ClearHighlights(TMemo& memo)
{
    OffTheRecord(memo, [](QTextCursor cursor) {
        cursor.select(QTextCursor::Document);
        cursor.setCharFormat(QTextCharFormat());
    });
}
