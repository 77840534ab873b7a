// The search as a Chinese reader uses it: traditional and simplified
// characters alike, surnames by their pinyin, and the hits marked in the text
// a click then shows, as a screen reader's text attributes.

#include "HandlerTestSupport.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>

namespace {

const QList<int> kEveryRecord = [] {
    QList<int> ids;
    for (int id = 1; id <= 32; ++id)
        ids.append(id);
    return ids;
}();

QString StatusFor(const QString& keyword, qsizetype hits)
{
    return QStringLiteral("关于") + keyword + QStringLiteral("的信息,共搜索到") + QString::number(hits)
           + QStringLiteral("条");
}

struct Mark {
    int start;
    int length;
    friend bool operator==(const Mark&, const Mark&) = default;
};

std::ostream& operator<<(std::ostream& out, const Mark& run)
{
    return out << "[" << run.start << "+" << run.length << "]";
}

// The runs the memo's accessible text reports with a background colour: what
// a screen reader is told, through the interface AT-SPI is served from.
QList<Mark> AccessibleMarks(TMemo& memo)
{
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&memo)->textInterface();
    QList<Mark> marks;
    for (int offset = 0; offset < text->characterCount();) {
        int start = 0;
        int end = 0;
        const QString attributes = text->attributes(offset, &start, &end);
        if (end <= offset)
            break;
        if (attributes.contains(QStringLiteral("background-color")))
            marks.append({start, end - start});
        offset = end;
    }
    return marks;
}

class ReaderSearch : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        form = StartFormOn(QStringLiteral(HANDLER_READER_SEARCH_MDB));
    }
    QList<int> search(const QString& keyword)
    {
        ShownMessages().clear();
        form->searchkeyword->SetText(keyword);
        form->Button_Search->Click();
        return ListedIds(*form);
    }
    void clickRecord(int id) { ClickRow(*form, RowOf(*form, id)); }
    QList<Mark> marks() const { return AccessibleMarks(*form->Memo_Info); }
    std::unique_ptr<TForm1> form;
};

struct Case {
    const char16_t* keyword;
    QList<int> hits;
};

TEST_F(ReaderSearch, FindsByEitherFormOfACharacterAndByPinyin)
{
    const Case cases[] = {
        // the hits best first: the title as typed, then folded, then texts;
        // traditional and simplified alike
        {u"陳", {2, 1, 30, 32, 31}},
        {u"陈", {1, 2, 30, 32, 31}},
        {u"歐陽", {4, 3}},
        {u"欧阳", {3, 4}},
        {u"鐘", {27}},  // the text has 鍾: a merged pair
        {u"於", {26, 2, 28}},
        // pinyin: the title's whole reading, its first characters', syllables
        // cut short, rare readings; literal hits too
        {u"chen", {1, 2, 30}},
        {u"CHÉN2", {1, 2}},
        {u"ou yang", {3, 4}},
        {u"ouyang", {3, 4}},
        {u"ou", {17, 3, 4}},
        {u"wang", {5, 6}},
        {u"Wáng", {5, 6}},
        {u"wang2", {5, 6}},
        {u"zhu", {7, 8}},
        {u"zhuge", {8}},
        {u"ge", {19}},
        {u"li", {9, 11, 10, 24, 20}},
        {u"lian", {10}},
        {u"lv", {12, 29}},
        {u"lü", {12, 29}},
        {u"lu:", {12, 29}},
        {u"lu", {12, 29, 24, 20}},  // 吕 lü as Taiwan's passports write it
        // every reading of a character: the surname's and the word's
        {u"shan", {13, 26}},
        {u"zeng", {14}},
        {u"xie", {15}},
        {u"qiu", {16, 17}},
        {u"zha", {18, 31, 13, 26}},
        {u"yue", {28, 20}},  // 余 in Hong Kong's spelling, the commoner surname
        {u"yuchi", {21}},
        {u"moqi", {22}},
        {u"piao", {23}},
        {u"pu", {23}},
        {u"miao", {24}},
        {u"qin", {25}},
        {u"tan", {1, 2, 25, 13, 26}},  // 陈 in Hokkien, 单 dan in Wade-Giles
        {u"chanyu", {26}},
        // spellings of Singapore and Malaysia, Korea, Vietnam, Tongyong
        {u"Lim", {11}},
        {u"Goh", {30}},
        {u"Lee", {9}},
        {u"Tran", {1, 2}},
        {u"Jhu", {7, 8}},
        {u"LYU", {12, 29}},
        {u"zhangsun", {31}},
    };
    for (const Case& c : cases) {
        const QString keyword = QString::fromUtf16(c.keyword);
        SCOPED_TRACE(keyword.toStdString());
        const QList<int> listed = search(keyword);
        EXPECT_EQ(listed, c.hits.isEmpty() ? kEveryRecord : c.hits);
        EXPECT_EQ(form->StatusBar1->Panel(0).Text(), StatusFor(keyword, c.hits.size()));
        EXPECT_EQ(messageTexts().isEmpty(), !c.hits.isEmpty());
    }
}

// A title found by a reading or spelling says which, in its tool tip and to
// a screen reader; one found by its characters, or a refreshed list, says
// nothing.
TEST_F(ReaderSearch, ARowFoundByASpellingSaysWhich)
{
    const auto noteOfFirstRow = [this] {
        const QModelIndex title = form->DBGrid1->model()->index(0, 1);
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(form->DBGrid1);
        QAccessibleTableInterface* table = grid ? grid->tableInterface() : nullptr;
        QAccessibleInterface* cell = table ? table->cellAt(0, 0) : nullptr;
        if (!cell) {
            ADD_FAILURE() << "the list's first cell is not there to a screen reader";
            return QString();
        }
        EXPECT_EQ(cell->text(QAccessible::Description), title.data(Qt::ToolTipRole).toString());
        return title.data(Qt::ToolTipRole).toString();
    };
    EXPECT_EQ(search(QStringLiteral("chen")).value(0), 1);
    EXPECT_EQ(noteOfFirstRow(), QStringLiteral("Chen · 普通话"));
    EXPECT_EQ(search(QStringLiteral("ouya")).value(0), 3);
    EXPECT_EQ(noteOfFirstRow(), QStringLiteral("Ouyang · 普通话"));
    EXPECT_EQ(search(QStringLiteral("陈")).value(0), 1);
    EXPECT_EQ(noteOfFirstRow(), QString());
    search(QStringLiteral("chen"));
    form->Button_Refresh->Click();
    EXPECT_EQ(noteOfFirstRow(), QString());
}

TEST_F(ReaderSearch, TheClickAfterASearchMarksEveryHitAndKeepsTheText)
{
    search(QStringLiteral("陳"));
    clickRecord(1);
    EXPECT_EQ(form->Memo_Info->Text(), QStringLiteral("陈氏源出妫姓。"));
    EXPECT_EQ(marks(), (QList<Mark>{{0, 1}}));
    clickRecord(2);
    EXPECT_EQ(marks(), (QList<Mark>{{0, 1}})) << "the traditional character in the text";

    search(QStringLiteral("CHEN"));
    EXPECT_TRUE(marks().isEmpty()) << "a new search takes the last one's marks away";
    clickRecord(30);
    EXPECT_EQ(marks(), (QList<Mark>{{0, 4}})) << "Latin letters without regard to case";
    FakeClipboard clipboard;
    form->Button_Copy->Click();
    EXPECT_EQ(clipboard.text(), QStringLiteral("Chen 是陈的拼音。")) << "the copy is the plain text";
}

TEST_F(ReaderSearch, ThePinyinOnlyHitRefreshAndNoHitLeaveNoMarks)
{
    search(QStringLiteral("chen"));
    clickRecord(1);
    EXPECT_EQ(form->Memo_Info->Text(), QStringLiteral("陈氏源出妫姓。"));
    EXPECT_TRUE(marks().isEmpty()) << "found by its title's reading alone";

    search(QStringLiteral("陈"));
    clickRecord(1);
    ASSERT_FALSE(marks().isEmpty());
    form->Button_Refresh->Click();
    EXPECT_EQ(form->Memo_Info->Text(), QStringLiteral("陈氏源出妫姓。")) << "the refresh keeps the text";
    EXPECT_TRUE(marks().isEmpty());
    clickRecord(1);
    EXPECT_TRUE(marks().isEmpty()) << "the list is no search's any more";

    search(QStringLiteral("陈"));
    search(QStringLiteral("无此字"));
    clickRecord(1);
    EXPECT_TRUE(marks().isEmpty());
}

TEST_F(ReaderSearch, TheViewScrollsToTheFirstHit)
{
    search(QStringLiteral("陈"));
    clickRecord(31);
    const QString text = form->Memo_Info->Text();
    const auto first = static_cast<int>(text.indexOf(u'陳'));
    EXPECT_EQ(marks(), (QList<Mark>{{first, 1}, {first + 5, 1}}));
    EXPECT_GT(form->Memo_Info->verticalScrollBar()->value(), 0);
    EXPECT_EQ(form->Memo_Info->textCursor().position(), first);
}

// The memo keeps a CR LF as one line break: the marks, the caret and the
// scroll stand on the hits all the same.
TEST_F(ReaderSearch, MarksStandOnTheHitsAfterLineBreaks)
{
    search(QStringLiteral("陈"));
    clickRecord(32);
    EXPECT_EQ(form->Memo_Info->Text(), QStringLiteral("第一行\n第二行陳\n陈氏"));
    EXPECT_EQ(marks(), (QList<Mark>{{7, 1}, {9, 1}}));
    EXPECT_EQ(form->Memo_Info->textCursor().position(), 7);
}

TEST_F(ReaderSearch, ASearchOrARefreshKeepsTheUndoHistory)
{
    search(QStringLiteral("陈"));
    clickRecord(1);
    ASSERT_FALSE(marks().isEmpty());
    QTest::keyClicks(form->Memo_Info, QStringLiteral("ab"));
    const QString edited = form->Memo_Info->Text();
    ASSERT_EQ(edited, QStringLiteral("ab陈氏源出妫姓。"));

    search(QStringLiteral("王"));
    EXPECT_EQ(form->Memo_Info->Text(), edited);
    form->Button_Refresh->Click();
    ASSERT_TRUE(form->Memo_Info->document()->isUndoAvailable());
    form->Memo_Info->undo();
    EXPECT_EQ(form->Memo_Info->Text(), QStringLiteral("陈氏源出妫姓。")) << "one undo takes the typing back";
    EXPECT_FALSE(form->Memo_Info->document()->isUndoAvailable());
}

// The marks show where the search's term stands in the record as stored: the
// first edit takes them away, before the typed text could take one.
TEST_F(ReaderSearch, WhatIsTypedAtAMarkIsPlainText)
{
    search(QStringLiteral("陈"));
    clickRecord(1);
    ASSERT_EQ(marks(), (QList<Mark>{{0, 1}}));
    QTextCursor after = form->Memo_Info->textCursor();
    after.setPosition(1);
    form->Memo_Info->setTextCursor(after);
    QTest::keyClicks(form->Memo_Info, QStringLiteral("x"));
    EXPECT_EQ(form->Memo_Info->Text(), QStringLiteral("陈x氏源出妫姓。"));
    EXPECT_TRUE(marks().isEmpty());
    FakeClipboard clipboard;
    form->Memo_Info->selectAll();
    QTest::keySequence(form->Memo_Info, QKeySequence::Copy);
    form->Memo_Info->undo();
    EXPECT_EQ(form->Memo_Info->Text(), QStringLiteral("陈氏源出妫姓。"));
    EXPECT_TRUE(marks().isEmpty()) << "an undo brings no mark back";
}

// Every key the platform binds to an edit takes the marks away before it
// edits, those that type no text too (Shift+Insert pastes, Shift+Delete
// cuts); the edit is then one step of the user's, and its undo and redo keys
// take it back and bring it again. A copy keeps the marks.
TEST_F(ReaderSearch, EveryEditingKeyTakesTheMarksAwayAndUndoAndRedoStayWhole)
{
    const QString shown = QStringLiteral("陈氏源出妫姓。");
    const QKeySequence::StandardKey edits[] = {
        QKeySequence::Paste,           QKeySequence::Cut,
        QKeySequence::Delete,          QKeySequence::Backspace,
        QKeySequence::DeleteEndOfWord, QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfLine, QKeySequence::InsertParagraphSeparator,
    };
    TMemo& memo = *form->Memo_Info;
    search(QStringLiteral("陈"));
    for (const QKeySequence::StandardKey edit : edits)
        for (const QKeySequence& keys : QKeySequence::keyBindings(edit)) {
            SCOPED_TRACE(keys.toString().toStdString());
            QGuiApplication::clipboard()->setText(QStringLiteral("粘"));
            clickRecord(1);
            ASSERT_EQ(marks(), (QList<Mark>{{0, 1}}));
            QTextCursor cursor = memo.textCursor();
            cursor.setPosition(1);
            cursor.setPosition(2, QTextCursor::KeepAnchor);  // 氏, for the cuts and deletes
            memo.setTextCursor(cursor);
            QTest::keySequence(&memo, keys);
            const QString edited = memo.Text();
            EXPECT_NE(edited, shown) << "the key edited nothing";
            EXPECT_TRUE(marks().isEmpty());
            for (const QKeySequence& undo : QKeySequence::keyBindings(QKeySequence::Undo)) {
                QTest::keySequence(&memo, undo);
                EXPECT_EQ(memo.Text(), shown) << undo.toString().toStdString();
                EXPECT_TRUE(marks().isEmpty()) << "an undo brings no mark back";
                for (const QKeySequence& redo : QKeySequence::keyBindings(QKeySequence::Redo)) {
                    QTest::keySequence(&memo, redo);
                    EXPECT_EQ(memo.Text(), edited) << redo.toString().toStdString();
                    QTest::keySequence(&memo, undo);
                }
            }
        }
}

TEST_F(ReaderSearch, ACopyKeepsTheMarks)
{
    search(QStringLiteral("陈"));
    clickRecord(1);
    TMemo& memo = *form->Memo_Info;
    memo.selectAll();
    for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::Copy)) {
        SCOPED_TRACE(keys.toString().toStdString());
        QGuiApplication::clipboard()->clear();
        QTest::keySequence(&memo, keys);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("陈氏源出妫姓。"));
        EXPECT_EQ(marks(), (QList<Mark>{{0, 1}}));
    }
}

}  // namespace
