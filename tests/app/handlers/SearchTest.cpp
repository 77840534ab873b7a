// The keyword search: which records a keyword finds, what the status line and
// the messages say, and what the list holds afterwards.

#include "HandlerTestSupport.h"

#include "KelvaroSettings.h"
#include "store/Unit_DESCrypt.h"
#include "system/CodePage.h"

namespace {

const QString kNoKeyword = QStringLiteral("请输入搜索关键词！");
const QString kNoHits = QStringLiteral("对不起没有找到相关信息！请重新输入关键词");
const QString kPlaceholder = QStringLiteral("请输入搜索关键词");
// Id 4 is absent, so a full list has eleven rows. Lists are compared in order, here by ascending
// id.
const QList<int> kEveryRecord = {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12};

// The keyword goes in as typed, before the search removes anything from it: 王姓 with two hits gives
// 关于王姓的信息,共搜索到2条.
QString StatusFor(const QString& keyword, qsizetype hits)
{
    return QStringLiteral("关于") + keyword + QStringLiteral("的信息,共搜索到") + QString::number(hits)
           + QStringLiteral("条");
}

class Search : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        form = StartFormOn(QStringLiteral(HANDLER_RECORDS_MDB));
    }
    // Goes through the box and the button as a user would, and returns the ids listed after the
    // click. Messages are left to pile up, so a test that counts them per keyword clears
    // ShownMessages() first.
    QList<int> search(const QString& keyword)
    {
        form->searchkeyword->SetText(keyword);
        form->Button_Search->Click();
        return ListedIds(*form);
    }
    QString status() const { return form->StatusBar1->Panel(0).Text(); }
    // The set-up has to hold after a search with hits and after one without: of the three columns,
    // the one at index 1 is visible.
    void expectListColumnsSetUp() const
    {
        EXPECT_FALSE(form->DBGrid1->Columns(0).Visible());
        EXPECT_TRUE(form->DBGrid1->Columns(1).Visible());
        EXPECT_FALSE(form->DBGrid1->Columns(2).Visible());
        EXPECT_EQ(form->DBGrid1->Columns(1).Width(), 300);
    }
    // gtest runs TearDown before it destroys the fixture, so the form is still alive while the
    // base class tears down.
    std::unique_ptr<TForm1> form;
};

struct Case {
    const char16_t* keyword;
    // In list order. Empty stands for no hit, when the list is expected to show kEveryRecord while
    // the status line counts 0.
    QList<int> hits;
    const char* why;
};

TEST_F(Search, FindsRecordsByTitleOrShownText)
{
    // 王姓 loses its 姓 and so finds what 王 finds. The last three rows belong together: 甲乙 finds
    // record 11, so an ideographic space or a tab dropped from the keyword would give 11 in place
    // of 10 or 12.
    const Case cases[] = {
        {u"王", {1, 2}, "title of 1, shown text of 2"},
        {u"王姓", {1, 2}, "姓 is removed"},
        {u"王*", {1, 2}, "* is removed"},
        {u" 王 ", {1, 2}, "spaces are removed"},
        {u"张", {3}, "the NULL-content record through its title"},
        {u"流。第", {1}, "words joined where <br> was taken out"},
        {u"<BR>大写", {2}, "the capital tag is text"},
        {u"abc123", {9}, "hex digits in the shown text, any case"},
        {u"HELLO", {8}, "Latin letters without regard to case"},
        {u"ÉCLAT", {8}, "accented Latin letters too"},
        {u"ａｂｃ", {8, 9}, "full-width letters as their ASCII forms, and those as full-width ones"},
        {u"0%返", {5}, "% as itself"},
        {u"1%返", {}, "% is no wildcard"},
        {u"x_y", {6}, "_ as itself, not matching xzy"},
        {u"a\\b", {7}, "the backslash as itself"},
        {u"甲　乙", {10}, "the ideographic space is kept"},
        {u"甲\t乙", {12}, "the tab is kept"},
        {u"甲乙", {11}, ""},
    };
    for (const Case& c : cases) {
        const QString keyword = QString::fromUtf16(c.keyword);
        ShownMessages().clear();
        const QList<int> listed = search(keyword);
        SCOPED_TRACE(keyword.toStdString() + ": " + c.why);
        if (c.hits.isEmpty()) {
            EXPECT_EQ(listed, kEveryRecord);
            EXPECT_EQ(messageTexts(), QStringList{kNoHits});
        } else {
            EXPECT_EQ(listed, c.hits);
            EXPECT_TRUE(messageTexts().isEmpty());
        }
        EXPECT_EQ(status(), StatusFor(keyword, c.hits.size())) << "the status quotes the keyword as typed";
        EXPECT_EQ(form->searchkeyword->Text(), keyword);
        expectListColumnsSetUp();
    }
}

TEST_F(Search, KeywordOfRemovedCharactersOnlyListsEveryRecord)
{
    // The third keyword loses *, space, 姓 and * and ends up empty too. What was typed is not
    // empty, though, so the user gets the full list with a count of 11 and no request for a
    // keyword.
    for (const QString& keyword : {QStringLiteral(" "), QStringLiteral("姓"), QStringLiteral("* 姓*")}) {
        EXPECT_EQ(search(keyword), kEveryRecord);
        EXPECT_EQ(status(), StatusFor(keyword, kEveryRecord.size()));
    }
    // Nothing is cleared in the loop, so this covers the three searches together.
    EXPECT_TRUE(messageTexts().isEmpty());
}

TEST_F(Search, CipherDigitsAreNeverCompared)
{
    const std::string cipher =
        EncipherToHexText(AnsiFromText(QStringLiteral("王姓源流。<br>第二句。")), KelvaroSettings::ContentKey);
    // A cipher block is 16 hex digits, so offset 16 starts the second one. The text is 22 bytes in
    // code page 936, which makes three blocks, and the 12 digits are there to take.
    const QString digits = QString::fromStdString(cipher.substr(16, 12));
    EXPECT_EQ(search(digits), kEveryRecord) << "the full list after no hit";
    EXPECT_EQ(status(), StatusFor(digits, 0));
    EXPECT_EQ(messageTexts(), QStringList{kNoHits});
}

TEST_F(Search, NoHitTellsSoAndListsEveryRecordWithCountZero)
{
    const QString keyword = kPlaceholder + QStringLiteral("x");
    EXPECT_EQ(search(keyword), kEveryRecord) << "one character more than the placeholder is a keyword";
    EXPECT_EQ(messageTexts(), QStringList{kNoHits});
    EXPECT_EQ(status(), StatusFor(keyword, 0));
    EXPECT_EQ(form->ADOQuery1->RecNo(), 1);
    expectListColumnsSetUp();
}

TEST_F(Search, TheStatusLineShowsAMarkupKeywordAsTyped)
{
    const Case cases[] = {
        {u"<BR>", {2}, "a tag in the shown text"}, {u"<b>王</b>", {}, "bold"},
        {u"<img src=x>", {}, "a picture"},         {u"&amp;", {}, "an entity"},
        {u"<i>王", {}, "a tag left open"},         {u"a<br/>b", {}, "a line break"},
    };
    for (const Case& c : cases) {
        const QString keyword = QString::fromUtf16(c.keyword);
        SCOPED_TRACE(keyword.toStdString() + ": " + c.why);
        EXPECT_EQ(search(keyword), c.hits.isEmpty() ? kEveryRecord : c.hits);
        // Compares the text as displayed. Read as markup, the entity would show as a bare
        // ampersand and the bold tags would vanish.
        EXPECT_EQ(ShownTextOf(&form->StatusBar1->Panel(0)), StatusFor(keyword, c.hits.size()));
    }
}

TEST_F(Search, SameKeywordTwiceGivesTheSameListAndStatus)
{
    // The second search starts from the open result of the first, so state left over from it would
    // show in the list, the count or the cursor.
    const QList<int> first = search(QStringLiteral("王"));
    const QString firstStatus = status();
    EXPECT_EQ(search(QStringLiteral("王")), first);
    EXPECT_EQ(status(), firstStatus);
    EXPECT_EQ(form->ADOQuery1->RecNo(), 1);
}

TEST_F(Search, EmptyBoxOrPlaceholderAsksForAKeywordAndChangesNothing)
{
    // Narrows the list to two records first: an empty search that reloaded the table would show
    // eleven.
    search(QStringLiteral("王"));
    const QString before = status();
    for (const QString& keyword : {QString(), kPlaceholder}) {
        // Without this the second round would see two kNoKeyword messages where one is expected.
        ShownMessages().clear();
        EXPECT_EQ(search(keyword), (QList<int>{1, 2}));
        EXPECT_EQ(messageTexts(), QStringList{kNoKeyword});
        EXPECT_EQ(status(), before);
        EXPECT_EQ(form->searchkeyword->Text(), keyword);
    }
}

}  // namespace
