// The detail view: a click on a title shows that record's text as deciphered,
// and nothing else changes it.

#include "HandlerTestSupport.h"

#include <QHeaderView>
#include <QTest>

namespace {

// The texts expected in the view for records 1 and 2. The upper-case tag in the second belongs to
// the expected text.
const QString kRecord1 = QStringLiteral("王姓源流。第二句。");
const QString kRecord2 = QStringLiteral("李氏<BR>大写标签。王氏旁支。");

class DetailView : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        form = StartFormOn(QStringLiteral(HANDLER_RECORDS_MDB));
    }
    QString shown() const { return form->Memo_Info->Text(); }
    // Takes a record number and looks up its row, so the tests do not depend on the list's order.
    void clickRecord(int id) { ClickRow(*form, RowOf(*form, id)); }
    std::unique_ptr<TForm1> form;
};

TEST_F(DetailView, ClickShowsTheDecipheredTextWithExactBrTagsRemoved)
{
    clickRecord(1);
    EXPECT_EQ(shown(), kRecord1);
    clickRecord(2);
    EXPECT_EQ(shown(), kRecord2) << "only the lower-case tag is markup";
    EXPECT_TRUE(messageTexts().isEmpty());
}

TEST_F(DetailView, ClickReplacesWhateverTheUserTyped)
{
    clickRecord(1);
    clickRecord(2);
    // Typed over record 2, so the next click has to replace both the typing and another record's
    // text.
    QTest::keyClicks(form->Memo_Info, QStringLiteral("typed"));
    clickRecord(1);
    EXPECT_EQ(shown(), kRecord1);
}

TEST_F(DetailView, NullContentEmptiesTheViewWithoutAMessage)
{
    clickRecord(1);
    // Without a text here first, the empty view below would prove nothing.
    ASSERT_FALSE(shown().isEmpty());
    clickRecord(3);
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_TRUE(messageTexts().isEmpty());
}

TEST_F(DetailView, TitleRowAndRecordIndicatorClicksLeaveTheViewAlone)
{
    clickRecord(1);
    QHeaderView* titles = form->DBGrid1->horizontalHeader();
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                      QPoint(titles->sectionViewportPosition(1) + 10, titles->height() / 2));
    QHeaderView* indicator = form->DBGrid1->verticalHeader();
    // The indicator of record 2 is clicked while record 1 is shown; if it counted as a click on a
    // title, the text would change to kRecord2.
    const int row = RowOf(*form, 2);
    QTest::mouseClick(indicator->viewport(), Qt::LeftButton, {},
                      QPoint(indicator->width() / 2, indicator->sectionViewportPosition(row) + 3));
    EXPECT_EQ(shown(), kRecord1);
}

TEST_F(DetailView, KeyboardAndWheelMovesLeaveTheViewAlone)
{
    clickRecord(1);
    const int recNo = form->ADOQuery1->RecNo();
    QTest::keyClick(form->DBGrid1, Qt::Key_Down);
    TurnWheel(form->DBGrid1->viewport(), -120);
    // One record for the key and one for the wheel: both moves took place, so the unchanged text
    // is not due to input that got lost.
    EXPECT_EQ(form->ADOQuery1->RecNo(), recNo + 2);
    EXPECT_EQ(shown(), kRecord1);
}

TEST_F(DetailView, RefreshAndSearchKeepTheLastClickedText)
{
    clickRecord(2);
    form->Button_Refresh->Click();
    form->searchkeyword->SetText(QStringLiteral("钱"));
    form->Button_Search->Click();
    EXPECT_EQ(shown(), kRecord2);
}

// Derives from AppTest and not from DetailView, whose SetUp would start a form on the other
// database first.
class DetailViewUnderAnotherKey : public AppTest {};

TEST_F(DetailViewUnderAnotherKey, ShowsReplacementCharactersAndNoError)
{
    std::unique_ptr<TForm1> form = StartFormOn(QStringLiteral(HANDLER_WRONG_KEY_MDB));
    ClickRow(*form, 0);
    const QString text = form->Memo_Info->Text();
    // Bytes that are not valid in the expected encoding are decoded to U+FFFD, so a wrong key
    // shows in the text itself and not as an error.
    EXPECT_TRUE(text.contains(QChar::ReplacementCharacter)) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("王姓源流")));
    EXPECT_TRUE(messageTexts().isEmpty());
}

}  // namespace
