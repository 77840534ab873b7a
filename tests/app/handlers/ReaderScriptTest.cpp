// The records in the reader's script: the list's titles and the shown record
// converted phrase by phrase, chosen from the right-click menus of the list
// and the record box, by mouse and keyboard; the copy, the search's marks and
// the user's edits follow what is shown.

#include "HandlerTestSupport.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include "store/Records.h"

namespace {

const QString kSimplified = QStringLiteral("简体");
const QString kTaiwan = QStringLiteral("繁體（台灣）");
const QString kHongKong = QStringLiteral("繁體（香港）");

// The menu open now: its items' texts, the checked one marked with a "*".
QStringList OpenMenuItems()
{
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QStringList items;
    if (!menu)
        return items;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            items << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'))
                         + (action->isChecked() ? QStringLiteral("*") : QString());
    return items;
}

// Chooses an item of the menu open now, as a click on it does.
bool ChooseFromOpenMenu(const QString& text)
{
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return false;
    for (QAction* action : menu->actions())
        if (action->text() == text) {
            menu->close();
            action->trigger();
            return true;
        }
    return false;
}

class ReaderScriptTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        form = StartFormOn(QStringLiteral(HANDLER_READER_SCRIPT_MDB));
    }
    void TearDown() override
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        AppTest::TearDown();
    }

    QString title(int row) const { return form->DBGrid1->model()->index(row, Records::TitleField).data().toString(); }
    void clickRecord(int id) { ClickRow(*form, RowOf(*form, id)); }
    // Opens the list's menu with the right button over its first row.
    void rightClickList()
    {
        QWidget* viewport = form->DBGrid1->viewport();
        const QPoint at = form->DBGrid1->visualRect(form->DBGrid1->model()->index(0, Records::TitleField)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &event);
    }
    void chooseInRecordBox(const QString& script)
    {
        form->Memo_Info->setFocus();
        QTest::keyClick(form->Memo_Info, Qt::Key_F10, Qt::ShiftModifier);
        ASSERT_TRUE(ChooseFromOpenMenu(script)) << OpenMenuItems().join('|').toStdString();
    }

    std::unique_ptr<TForm1> form;
};

TEST_F(ReaderScriptTest, TheListAndTheRecordShowTheChosenScriptPhraseByPhrase)
{
    clickRecord(1);
    EXPECT_EQ(title(0), QStringLiteral("陈")) << "as stored in the C locale";
    EXPECT_EQ(form->Memo_Info->Text(), QStringLiteral("陈姓源流：头发与发展。"));
    const int current = form->DBGrid1->CurrentRow();

    chooseInRecordBox(kTaiwan);
    EXPECT_EQ(title(0), QStringLiteral("陳"));
    EXPECT_EQ(title(1), QStringLiteral("軟件")) << "the vocabulary as written";
    EXPECT_EQ(form->Memo_Info->Text(), QStringLiteral("陳姓源流：頭髮與發展。"));
    EXPECT_EQ(form->DBGrid1->CurrentRow(), current);
    FakeClipboard clipboard;
    form->Button_Copy->Click();
    EXPECT_EQ(clipboard.text(), QStringLiteral("陳姓源流：頭髮與發展。")) << "the copy is the text as shown";

    clickRecord(2);
    EXPECT_EQ(form->Memo_Info->Text(), QStringLiteral("裡面軟件。"));
    rightClickList();
    EXPECT_EQ(OpenMenuItems(), (QStringList{kSimplified, kTaiwan + QStringLiteral("*"), kHongKong}));
    ASSERT_TRUE(ChooseFromOpenMenu(kHongKong));
    EXPECT_EQ(form->Memo_Info->Text(), QStringLiteral("裏面軟件。"));

    chooseInRecordBox(kSimplified);
    EXPECT_EQ(title(0), QStringLiteral("陈"));
    EXPECT_EQ(form->Memo_Info->Text(), QStringLiteral("里面软件。"));
}

TEST_F(ReaderScriptTest, TheRecordBoxsMenuKeepsItsOwnItemsAndOpensFromTheMenuKey)
{
    form->Memo_Info->setFocus();
    QTest::keyClick(form->Memo_Info, Qt::Key_Menu);
    const QStringList items = OpenMenuItems();
    ASSERT_GE(items.size(), 4) << items.join('|').toStdString();
    EXPECT_EQ(items.mid(items.size() - 3), (QStringList{kSimplified + QStringLiteral("*"), kTaiwan, kHongKong}));
    EXPECT_TRUE(items.contains(QStringLiteral("Select All"))) << items.join('|').toStdString();
}

TEST_F(ReaderScriptTest, TheSearchsMarksCoverTheHitAsShownWhereTheConversionChangesTheLength)
{
    form->SetReaderScript(ReaderScript::Taiwan);
    form->searchkeyword->SetText(QStringLiteral("陈"));
    form->Button_Search->Click();
    clickRecord(3);
    // 毶 becomes 𣯶, two UTF-16 units where it was one.
    ASSERT_EQ(form->Memo_Info->Text(), QStringLiteral("甲𣯶陳乙。"));
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(form->Memo_Info)->textInterface();
    int start = 0;
    int end = 0;
    EXPECT_TRUE(text->attributes(3, &start, &end).contains(QStringLiteral("background-color")));
    EXPECT_EQ(text->text(start, end), QStringLiteral("陳"));

    // Back to the stored script, the mark moves with the character.
    form->SetReaderScript(ReaderScript::Simplified);
    EXPECT_TRUE(text->attributes(2, &start, &end).contains(QStringLiteral("background-color")));
    EXPECT_EQ(text->text(start, end), QStringLiteral("陈"));
    // Enlarging the text is no edit: the mark stays.
    QTest::keyClick(form->Memo_Info, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(text->attributes(2, &start, &end).contains(QStringLiteral("background-color")));
}

TEST_F(ReaderScriptTest, AnEditInTheRecordBoxIsKeptAsTyped)
{
    clickRecord(1);
    form->Memo_Info->moveCursor(QTextCursor::End);
    QTest::keyClicks(form->Memo_Info, "x");
    const QString typed = form->Memo_Info->Text();
    form->SetReaderScript(ReaderScript::Taiwan);
    EXPECT_EQ(form->Memo_Info->Text(), typed);
    EXPECT_EQ(title(0), QStringLiteral("陳")) << "the list follows all the same";
}

}  // namespace
