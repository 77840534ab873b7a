#include "ui/MemoHighlight.h"

#include "ui/StdCtrls.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <iterator>

namespace {

// Marks carry this property beside their colours, so that they are told from
// any other format.
constexpr int kMarkProperty = QTextFormat::UserProperty + 1;

QTextCharFormat HighlightFormat()
{
    QTextCharFormat format;
    format.setBackground(QColor(255, 230, 80));
    format.setForeground(QColor(Qt::black));
    format.setProperty(kMarkProperty, true);
    return format;
}

bool HasMarks(const QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().hasProperty(kMarkProperty))
                return true;
    return false;
}

// Marks stay only as long as the shown text is unedited, so that they never
// touch the user's undo history: they are set on a text just shown, with no
// history yet, and the first event that may edit the text takes them away
// before it does, again with no history yet. So nothing typed takes a mark,
// and a later search or refresh finds no marks to take away.
class MarksGuard : public QObject {
public:
    explicit MarksGuard(TMemo& memo) : QObject(&memo), memo_(memo)
    {
        setObjectName(QStringLiteral("kelvaroMarksGuard"));
        memo.installEventFilter(this);
        memo.viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (MayEdit(*event))
            ClearHighlights(memo_);
        return false;
    }

private:
    // The keys the platform binds to an edit, whether or not they carry text
    // (Shift+Insert pastes, Shift+Delete cuts with none); any other key with
    // text but a copy, a selection or a move of the focus types it.
    static bool EditsText(const QKeyEvent& key)
    {
        static constexpr QKeySequence::StandardKey kEdits[] = {
            QKeySequence::Paste,
            QKeySequence::Cut,
            QKeySequence::Delete,
            QKeySequence::Backspace,
            QKeySequence::DeleteEndOfWord,
            QKeySequence::DeleteStartOfWord,
            QKeySequence::DeleteEndOfLine,
            QKeySequence::DeleteCompleteLine,
            QKeySequence::InsertParagraphSeparator,
            QKeySequence::InsertLineSeparator,
            QKeySequence::Undo,
            QKeySequence::Redo,
        };
        if (std::any_of(std::begin(kEdits), std::end(kEdits), [&](auto edit) { return key.matches(edit); }))
            return true;
        const bool keeps = key.text().isEmpty() || key.matches(QKeySequence::Copy)
                           || key.matches(QKeySequence::SelectAll) || key.key() == Qt::Key_Tab
                           || key.key() == Qt::Key_Backtab || key.key() == Qt::Key_Escape || TypesNothing(key);
        return !keeps;
    }

    // Qt's text boxes type no text with Ctrl or Ctrl+Shift held (Ctrl+plus
    // zooms); AltGr, which some layouts send as Ctrl+Alt, does type.
    static bool TypesNothing(const QKeyEvent& key)
    {
        const Qt::KeyboardModifiers held = key.modifiers() & ~Qt::KeypadModifier;
        return held == Qt::ControlModifier || held == (Qt::ControlModifier | Qt::ShiftModifier);
    }

    static bool MayEdit(const QEvent& event)
    {
        switch (event.type()) {
        case QEvent::KeyPress:
            return EditsText(static_cast<const QKeyEvent&>(event));
        case QEvent::InputMethod:
            return !static_cast<const QInputMethodEvent&>(event).commitString().isEmpty();
        case QEvent::ContextMenu:  // its Paste, Cut, Delete
        case QEvent::Drop:
            return true;
        case QEvent::MouseButtonRelease:  // the X11 selection's paste
            return static_cast<const QMouseEvent&>(event).button() == Qt::MiddleButton;
        default:
            return false;
        }
    }

    TMemo& memo_;
};

void GuardMarks(TMemo& memo)
{
    if (!memo.findChild<QObject*>(QStringLiteral("kelvaroMarksGuard"), Qt::FindDirectChildrenOnly))
        new MarksGuard(memo);
}

// Changes of marks are no edits of the user's: off the history. Where there
// is one (a text changed by a way the guard does not see), turning undo off
// would empty it, so the change then joins the user's last step instead.
template <typename Change>
void OffTheRecord(TMemo& memo, Change change)
{
    QTextDocument* document = memo.document();
    if (!document->isUndoAvailable() && !document->isRedoAvailable()) {
        const bool undo = document->isUndoRedoEnabled();
        document->setUndoRedoEnabled(false);
        change(QTextCursor(document));
        document->setUndoRedoEnabled(undo);
        return;
    }
    QTextCursor cursor(document);
    cursor.joinPreviousEditBlock();
    change(cursor);
    cursor.endEditBlock();
}

}  // namespace

void HighlightRuns(TMemo& memo, const QList<TextRun>& runs)
{
    ClearHighlights(memo);
    if (runs.isEmpty())
        return;
    GuardMarks(memo);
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
    if (!HasMarks(*memo.document()))
        return;
    OffTheRecord(memo, [](QTextCursor cursor) {
        cursor.select(QTextCursor::Document);
        cursor.setCharFormat(QTextCharFormat());
    });
}
