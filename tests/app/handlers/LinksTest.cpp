// The copy button, the four links and the keyword box's click; Enter and
// Escape, which press no button.

#include "HandlerTestSupport.h"

#include "KelvaroSettings.h"

#include <QTest>
#include <QUrlQuery>

#include <functional>

namespace {

const QString kNothingToCopy = QStringLiteral("请选择一条信息再复制！");
const QString kCopied = QStringLiteral("该信息已经拷贝到剪切板.");
const QString kCopyFailed = QStringLiteral("复制失败,请重试！");

// Each test gets a fresh main window over the records fixture, with no record clicked yet.
class Links : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        form = StartFormOn(QStringLiteral(HANDLER_RECORDS_MDB));
    }
    void clickRecord(int id) { ClickRow(*form, RowOf(*form, id)); }
    // Brings the control's page to the front first, so a test can click controls of both pages in
    // any order.
    void click(QWidget* control)
    {
        // Controls of the About page take clicks only while it shows.
        form->PageControl1->SetActivePage(form->TabSheet2->isAncestorOf(control) ? form->TabSheet2 : form->TabSheet1);
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(5, control->height() / 2));
    }
    std::unique_ptr<TForm1> form;
};

TEST_F(Links, CopyWithNothingShownKeepsTheClipboard)
{
    // A text already there tells a clipboard left alone from one that was emptied.
    FakeClipboard clipboard(QStringLiteral("before"));
    click(form->Button_Copy);
    // The first click on the button came before any record was chosen; this one empties the box
    // again by its NULL content. Both cases give the same message, hence two of them below.
    clickRecord(3);  // NULL content
    click(form->Button_Copy);
    EXPECT_EQ(messageTexts(), (QStringList{kNothingToCopy, kNothingToCopy}));
    EXPECT_EQ(clipboard.text(), QStringLiteral("before"));
}

TEST_F(Links, CopyTakesTheMemoAsItIsNow)
{
    FakeClipboard clipboard(QStringLiteral("before"));
    clickRecord(1);
    // Typing goes in at the cursor, so it is moved behind the record's text first.
    form->Memo_Info->moveCursor(QTextCursor::End);
    QTest::keyClicks(form->Memo_Info, QStringLiteral("tail"));
    QTest::keyClick(form->Memo_Info, Qt::Key_Return);
    // The line break and the two trailing spaces must reach the clipboard: the copy is not
    // trimmed.
    QTest::keyClicks(form->Memo_Info, QStringLiteral("  "));
    click(form->Button_Copy);
    EXPECT_EQ(clipboard.text(), QStringLiteral("王姓源流。第二句。tail\n  "));
    EXPECT_EQ(messageTexts(), QStringList{kCopied});
    EXPECT_EQ(form->Memo_Info->SelText(), clipboard.text()) << "the whole text stays selected";
}

TEST_F(Links, CopyGivesALineBreakTypedWithShiftEnterAsThePlainOneTheBoxHas)
{
    FakeClipboard clipboard;
    clickRecord(1);
    form->Memo_Info->moveCursor(QTextCursor::End);
    // Qt's text editors insert a line separator, U+2028, for Shift+Enter and not a new paragraph.
    // The copy must give it as "\n", just as Text() does.
    QTest::keyClick(form->Memo_Info, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(form->Memo_Info, QStringLiteral("tail"));
    click(form->Button_Copy);
    EXPECT_EQ(clipboard.text(), QStringLiteral("王姓源流。第二句。\ntail"));
    EXPECT_EQ(clipboard.text(), form->Memo_Info->Text());
    EXPECT_EQ(messageTexts(), QStringList{kCopied});
}

TEST_F(Links, CopyReportsAClipboardThatDidNotTakeTheText)
{
    // The fake drops the new text without any error, so the failure can be noticed only by reading
    // the clipboard back.
    FakeClipboard clipboard(QStringLiteral("held by another program"), /*refuses=*/true);
    clickRecord(1);
    click(form->Button_Copy);
    EXPECT_EQ(messageTexts(), QStringList{kCopyFailed});
}

// The control is an object name, looked up with findChild, so the table can hold buttons and
// labels alike. The query ends right before the version, which is appended with nothing in
// between.
struct Link {
    const char* control;
    const char* site;
    const char* pathAndQuery;
};

const Link kLinks[] = {
    {"Button_Web", KelvaroSettings::SiteMain, "/Data/Kelvaro/?qq=Kelvaro"},
    {"Button_Updata", KelvaroSettings::SiteMain, "/?qq=Kelvaro"},
    {"Label3", KelvaroSettings::SiteOfficial, "/?qq=Kelvaro"},
    {"Label15", KelvaroSettings::SiteSister, "/?qq=Kelvaro"},
};

TEST_F(Links, EachLinkCarriesTheUnchangedVersionExactly)
{
    for (const Link& link : kLinks) {
        // A new recorder for each link, so that the count of 1 is this link's own and front() is
        // its address.
        UrlRecorder browser;
        click(form->findChild<QWidget*>(QString::fromLatin1(link.control)));
        ASSERT_EQ(browser.urls().size(), 1) << link.control;
        // Compared in encoded form, to the last character: Label3, for example, must end in
        // "/?qq=Kelvaro1.2.20130119".
        EXPECT_EQ(browser.urls().front().toString(QUrl::FullyEncoded), QString::fromUtf8(link.site)
                                                                           + QString::fromLatin1(link.pathAndQuery)
                                                                           + QStringLiteral("1.2.20130119"))
            << link.control;
    }
    EXPECT_TRUE(messageTexts().isEmpty());
}

TEST_F(Links, EachLinkCarriesTheEditedVersionInsideItsQueryValue)
{
    // Put in unencoded, "#" would start a fragment, "&x=" a second query item and "%" an escape;
    // the space and the Chinese character cannot stand in a URL as they are.
    const QString edited = QStringLiteral("2.0 beta#1&x=中/?%");
    form->Edit_SoftVer->SetText(edited);
    for (const Link& link : kLinks) {
        UrlRecorder browser;
        click(form->findChild<QWidget*>(QString::fromLatin1(link.control)));
        ASSERT_EQ(browser.urls().size(), 1) << link.control;
        const QUrl url = browser.urls().front();
        const QUrl base(QString::fromUtf8(link.site) + QString::fromLatin1(link.pathAndQuery));
        EXPECT_TRUE(url.isValid()) << link.control;
        // The version must change nothing before the question mark, although it holds a slash and
        // a question mark itself.
        EXPECT_EQ(url.adjusted(QUrl::RemoveQuery), base.adjusted(QUrl::RemoveQuery)) << link.control;
        EXPECT_FALSE(url.hasFragment()) << link.control;
        const QUrlQuery query(url);
        // A single item shows that "&x=" did not split the value; decoding it must then give back
        // the edited text unchanged.
        EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).size(), 1) << link.control;
        EXPECT_EQ(query.queryItemValue(QStringLiteral("qq"), QUrl::FullyDecoded), QStringLiteral("Kelvaro") + edited)
            << link.control;
    }
    // Editing the version box changes the links and not the window's title.
    EXPECT_EQ(form->Caption(), QStringLiteral("Kelvaro 1.2.20130119"));
}

TEST_F(Links, TheVersionIsEncodedOnlyWhereAQueryValueCannotHoldIt)
{
    // Each case pairs a version with what must follow "qq=Kelvaro" in the address. In "#1&x+y%"
    // four characters are escaped, giving "%231%26x%2By%25"; the plus is among them because many
    // readers of a query take it for a space. Each of the two Chinese characters becomes three
    // UTF-8 bytes, and so three escapes.
    const struct {
        const char* what;
        QString version;
        QString sent;
    } cases[] = {
        {"the version at start", QStringLiteral("1.2.20130119"), QStringLiteral("1.2.20130119")},
        {"a slash and what else a query holds", QStringLiteral("1.2/3?a:b@c!$'()*,;="),
         QStringLiteral("1.2/3?a:b@c!$'()*,;=")},
        {"a space", QStringLiteral("2.0 beta"), QStringLiteral("2.0%20beta")},
        {"what would end the value or read otherwise", QStringLiteral("#1&x+y%"), QStringLiteral("%231%26x%2By%25")},
        {"characters no URL holds", QStringLiteral("<>\"\\^`{|}"), QStringLiteral("%3C%3E%22%5C%5E%60%7B%7C%7D")},
        {"non-ASCII, as UTF-8", QStringLiteral("版本"), QStringLiteral("%E7%89%88%E6%9C%AC")},
    };
    for (const auto& c : cases) {
        // The window stays the same for all cases, so this also shows that a link reads the box at
        // the time of the click.
        form->Edit_SoftVer->SetText(c.version);
        UrlRecorder browser;
        click(form->Button_Updata);
        ASSERT_EQ(browser.urls().size(), 1) << c.what;
        EXPECT_EQ(browser.urls().front().toString(QUrl::FullyEncoded),
                  QString::fromUtf8(KelvaroSettings::SiteMain) + QStringLiteral("/?qq=Kelvaro") + c.sent)
            << c.what;
    }
}

TEST_F(Links, TabKeepsThePlaceholderAndAClickEmptiesTheKeywordBox)
{
    // Starts on the search button, from which Tab leads to the keyword box.
    form->Button_Search->setFocus();
    QTest::keyClick(form->Button_Search, Qt::Key_Tab);
    EXPECT_TRUE(form->searchkeyword->hasFocus());
    // The placeholder is the box's real text, so gaining focus by itself must not clear it.
    EXPECT_EQ(form->searchkeyword->Text(), QStringLiteral("请输入搜索关键词"));

    click(form->searchkeyword);
    EXPECT_TRUE(form->searchkeyword->Text().isEmpty());

    form->searchkeyword->SetText(QStringLiteral("王"));
    // A right click opens an edit box's menu, for pasting as an example, and must not cost the
    // user the text.
    QTest::mouseClick(form->searchkeyword, Qt::RightButton);
    EXPECT_EQ(form->searchkeyword->Text(), QStringLiteral("王")) << "only the left button clears";
    click(form->searchkeyword);
    EXPECT_TRUE(form->searchkeyword->Text().isEmpty());

    form->searchkeyword->SetText(QStringLiteral("李"));
    // A double click arrives as a press followed by a double-click event, and the box must end up
    // empty after both.
    QTest::mouseDClick(form->searchkeyword, Qt::LeftButton);
    EXPECT_TRUE(form->searchkeyword->Text().isEmpty());
}

TEST_F(Links, EnterAndEscapePressNoButton)
{
    FakeClipboard clipboard(QStringLiteral("before"));
    UrlRecorder browser;
    // List and status line are recorded before any key is pressed, to be compared at the end.
    const QList<int> listed = ListedIds(*form);
    const QString status = form->StatusBar1->Panel(0).Text();
    // With this keyword a search would narrow the list, so one started by Enter would show in the
    // comparison below.
    form->searchkeyword->SetText(QStringLiteral("王"));
    for (QWidget* control :
         std::initializer_list<QWidget*>{form->Button_Search, form->Button_Refresh, form->Button_Copy, form->Button_Web,
                                         form->Button_Updata, form->Button_Close, form->searchkeyword}) {
        // A control can take the focus only while its page shows, and without the focus the test
        // would say nothing about the keys.
        form->PageControl1->SetActivePage(form->TabSheet2->isAncestorOf(control) ? form->TabSheet2 : form->TabSheet1);
        control->setFocus();
        ASSERT_TRUE(control->hasFocus()) << qPrintable(control->objectName());
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(control, key);
        // Checked for each control, so that a window closed by Escape or by the close button is
        // reported with the control that had the focus.
        EXPECT_TRUE(form->isVisible()) << qPrintable(control->objectName());
    }
    EXPECT_TRUE(messageTexts().isEmpty());
    EXPECT_TRUE(browser.urls().isEmpty());
    EXPECT_EQ(clipboard.text(), QStringLiteral("before"));
    EXPECT_EQ(ListedIds(*form), listed) << "no search ran";
    EXPECT_EQ(form->StatusBar1->Panel(0).Text(), status);
}

TEST_F(Links, TheAboutMemoStaysEmptyAfterARun)
{
    // The two fakes keep the run below away from the real clipboard and browser.
    FakeClipboard clipboard;
    UrlRecorder browser;
    // Goes once through the clicks on records, copy, search, refresh and two links, so that a text
    // written to the About page's memo by one of them would be noticed.
    clickRecord(1);
    click(form->Button_Copy);
    form->searchkeyword->SetText(QStringLiteral("王"));
    click(form->Button_Search);
    click(form->Button_Refresh);
    clickRecord(2);
    click(form->Button_Web);
    click(form->Button_Updata);
    EXPECT_TRUE(form->Memo1->Text().isEmpty());
}

}  // namespace
