// The running program as a screen reader meets it over AT-SPI: every control
// with its role and name, the title list as a one-column table whose hidden
// columns cannot be reached, the current row, the status line, message boxes,
// the links' actions and the Tab order.

#include "DesktopTestMain.h"
#include "Folders.h"
#include "KelvaroSettings.h"
#include "MainWindow.h"
#include "ProgramRun.h"
#include "RealInput.h"
#include "StoredRecords.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QString kList = QStringLiteral("标题列表");
const QString kOfficialLink = QStringLiteral("官方网站：Tessaly网");
const QString kSisterLink = QStringLiteral("Orvane算命网");
// Both links end in this path and query, so the tests append it to either site's address.
const QString kSitePath = QStringLiteral("/?qq=Kelvaro1.2.20130119");

// Starts the program afresh for each test in its own scratch folder, with the stored records read
// separately as the expected values. A test body begins only when the main window shows and no
// message box is up. Quitting is part of each test: a program that hangs or exits with a code
// other than 0 fails it.
class ScreenReader : public ::testing::Test {
protected:
    void SetUp() override
    {
        records = StoredRecords();
        // The tests index the first and the last record without asking, so an empty database has
        // to stop them here.
        ASSERT_FALSE(records.empty()) << "the embedded database has no records";
        // Links go to the opener Qt finds first on PATH; this one notes them.
        const QString bin = scratch.base() + QStringLiteral("/bin");
        QDir().mkpath(bin);
        QFile opener(bin + QStringLiteral("/xdg-open"));
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
        // arg() fills in only %1, the path of the log; printf's %s stays as it is. The script
        // appends one line per call, so earlier addresses are kept and a test can count the calls.
        opener.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$*\" >> '%1'\n").arg(opened()).toUtf8());
        opener.close();
        // Without the execute permission the script could not be started from PATH.
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The script's folder goes in front of the old PATH, so it is found first and the other
        // programs are still found. It is set before the start because a process gets its
        // environment when it is launched.
        program.setEnv(QStringLiteral("PATH"), bin + QLatin1Char(':') + qEnvironmentVariable("PATH"));
        program.start();
        ASSERT_TRUE(ShowsMainWindow(program));
        // The message is streamed only when the assertion fails, so front() is not called on an
        // empty list.
        ASSERT_TRUE(program.messages().empty()) << program.messages().front().text.toStdString();
    }
    void TearDown() override
    {
        const RunOutcome run = program.quit();
        EXPECT_TRUE(run.finished && run.exitCode == 0) << run.describe();
    }

    QString opened() const { return scratch.base() + QStringLiteral("/opened"); }
    // A missing log means that no link was opened yet and gives an empty list. The newline that
    // ends the log would add an empty last entry, which SkipEmptyParts drops.
    QStringList openedAddresses() const
    {
        QFile file(opened());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    AccessibleNode list() const { return program.control(QStringLiteral("table"), kList); }
    // The control with the keyboard focus. (The current page's tab says it
    // is focused whenever its window is active, so it does not count.)
    AccessibleNode focused() const
    {
        return FindBelow(program.window(), [](const AccessibleNode& node) {
            return node.role() != QLatin1String("page tab") && node.is(QStringLiteral("focused"));
        });
    }
    // Keyboard input goes to the window under the pointer (no window manager).
    void pointAtWindow() const
    {
        Click(TestDesktop(),
              program.control(QStringLiteral("image"), QStringLiteral("Kelvaro 横幅")).extents().center());
    }

    // Declared before the program, whose initializer asks it for the runtime folder: members are
    // built in the order of their declaration.
    ScratchFolder scratch;
    ProgramRun program{TestDesktop(), scratch.runtime()};
    std::vector<ShownRecord> records;
};

}  // namespace

TEST_F(ScreenReader, FindsEveryControlByItsRoleAndName)
{
    std::vector<std::pair<QString, QString>> tree;
    for (const AccessibleNode& node : AllBelow(program.window()))
        tree.emplace_back(node.role(), node.name());
    // The controls of both pages are listed, so those on the page not shown must be in the tree as
    // well.
    const std::pair<QString, QString> expected[] = {
        {QStringLiteral("image"), QStringLiteral("Kelvaro 横幅")},
        {QStringLiteral("page tab"), QStringLiteral("信息管理")},
        {QStringLiteral("page tab"), QStringLiteral("关于我们")},
        {QStringLiteral("text"), QStringLiteral("搜索关键词")},
        {QStringLiteral("push button"), QStringLiteral("搜索")},
        {QStringLiteral("push button"), QStringLiteral("刷新")},
        {QStringLiteral("push button"), QStringLiteral("复制")},
        {QStringLiteral("table"), kList},
        {QStringLiteral("text"), QStringLiteral("信息内容")},
        {QStringLiteral("label"), QStringLiteral("软件名称：Kelvaro")},
        {QStringLiteral("text"), QStringLiteral("软件版本")},
        {QStringLiteral("link"), kOfficialLink},
        {QStringLiteral("text"), QStringLiteral("说明")},
        {QStringLiteral("link"), kSisterLink},
        {QStringLiteral("push button"), QStringLiteral("在线版本")},
        {QStringLiteral("push button"), QStringLiteral("软件升级")},
        {QStringLiteral("push button"), QStringLiteral("退出")},
        {QStringLiteral("filler"), QStringLiteral("状态栏")},
    };
    // Only presence is tested: another order or further nodes do not fail the test.
    for (const auto& control : expected)
        EXPECT_NE(std::find(tree.begin(), tree.end(), control), tree.end())
            << control.first.toStdString() << " \"" << control.second.toStdString() << "\" is not in the tree";
    EXPECT_EQ(program.window().name(), kCaption);
}

TEST_F(ScreenReader, ReadsTheListAsOneColumnOfTitlesWithTheCurrentRow)
{
    const AccessibleNode table = list();
    ASSERT_EQ(table.columnCount(), 1);
    ASSERT_EQ(table.rowCount(), static_cast<int>(records.size()));
    const std::vector<AccessibleNode> cells = table.children();
    // The sizes must agree before the loop uses one row number for both lists.
    ASSERT_EQ(cells.size(), records.size()) << "one cell per row";
    for (std::size_t row = 0; row < records.size(); ++row) {
        // As the list shows it: on its one line, without its line breaks.
        QString shown = records[row].title;
        // A title stored as "a", CR, LF, "b" is expected as "ab", with no space in place of the
        // break.
        shown.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        ASSERT_EQ(cells[row].name(), shown) << "row " << row;
    }
    EXPECT_FALSE(table.cell(0, 1)) << "a second column is reachable";
    EXPECT_EQ(table.selectedRows(), std::vector<int>{0}) << "the first record is current at start";

    // Another row chosen with the mouse is the current one, and its text shows.
    if (records.size() < 2)
        return;
    // The cell is cut to the table's area so that the click lands on its visible part. A cell 300
    // pixels wide in a table 200 wide, with the same left edge, is clicked at 100 and not at 150.
    Click(TestDesktop(), (table.cell(1, 0).extents() & table.extents()).center());
    // The program reacts in its own time, so the state is polled; 30 seconds is the limit, not a
    // fixed delay.
    EXPECT_TRUE(WaitUntil([&] { return table.selectedRows() == std::vector<int>{1}; }, 30s));
    EXPECT_TRUE(table.cell(1, 0).is(QStringLiteral("selected")));
    EXPECT_TRUE(WaitUntil([&] { return program.shownText() == records[1].text; }, 30s));
}

TEST_F(ScreenReader, NeverReachesTheHiddenIdsOrCipherDigits)
{
    QSet<QString> hidden;
    for (const ShownRecord& record : records)
        hidden << record.id << record.cipher;
    std::vector<AccessibleNode> nodes = AllBelow(program.window());
    // The cells are added by way of the table, so they are checked whether or not the walk above
    // goes into it.
    for (const AccessibleNode& cell : list().children())
        nodes.push_back(cell);
    for (const AccessibleNode& node : nodes) {
        for (const QString& said : {node.name(), node.description(), node.text()})
            ASSERT_FALSE(!said.isEmpty() && hidden.contains(said))
                << node.role().toStdString() << " says a hidden value: " << said.toStdString();
    }
}

TEST_F(ScreenReader, HearsTheStatusLineAtStartAndAfterASearch)
{
    EXPECT_EQ(program.statusLine(), QStringLiteral("共%1条信息").arg(records.size()));
    // Taken from a stored title, so that the search has something to find, and trimmed first so
    // that the keyword is not a leading space.
    const QString keyword = records.back().title.trimmed().left(1);
    ASSERT_TRUE(program.control(QStringLiteral("text"), QStringLiteral("搜索关键词")).setText(keyword));
    ASSERT_TRUE(program.control(QStringLiteral("push button"), QStringLiteral("搜索")).act(QStringLiteral("Press")));
    // One character cannot form a place marker such as %2, so the second arg() fills in the number
    // of hits and nothing inside the keyword.
    const QString status = QStringLiteral("关于%1的信息,共搜索到%2条").arg(keyword).arg(ExpectedHits(records, keyword));
    EXPECT_TRUE(WaitUntil([&] { return program.statusLine() == status; }, 30s))
        << "status line: " << program.statusLine().toStdString() << ", expected " << status.toStdString();
    // Read once without waiting: by the time the status line tells the number of hits, the list
    // must hold those rows.
    EXPECT_EQ(list().rowCount(), ExpectedHits(records, keyword));
}

TEST_F(ScreenReader, HearsAMessageBoxsCaptionAndText)
{
    // Nothing is shown yet, so there is nothing to copy.
    ASSERT_TRUE(program.control(QStringLiteral("push button"), QStringLiteral("复制")).act(QStringLiteral("Press")));
    const AccessibleNode box = program.waitForMessageBox(30s);
    ASSERT_TRUE(box) << "no message box showed";
    EXPECT_EQ(box.name(), kMessageCaption);
    EXPECT_EQ(box.description(), QStringLiteral("请选择一条信息再复制！"));
    EXPECT_TRUE(ProgramRun::answer(box));
    // The node found above is asked again, so it is this very box that must have gone.
    EXPECT_TRUE(WaitUntil([&] { return !box.is(QStringLiteral("showing")); }, 30s));
}

TEST_F(ScreenReader, OpensEachLinkByItsActionAtTheAddressAClickOpens)
{
    const struct {
        QString name;
        QString address;
    } links[] = {
        {kOfficialLink, QString::fromUtf8(KelvaroSettings::SiteOfficial) + kSitePath},
        {kSisterLink, QString::fromUtf8(KelvaroSettings::SiteSister) + kSitePath},
    };
    for (const auto& link : links) {
        SCOPED_TRACE(link.name.toStdString());
        const AccessibleNode node = program.control(QStringLiteral("link"), link.name);
        ASSERT_TRUE(node) << "not a link";
        // The log grows through the whole test, so each step compares with the count just before
        // it: 0 before the first link, 1 before the second.
        const qsizetype before = openedAddresses().size();
        ASSERT_TRUE(node.act(QStringLiteral("Press"))) << node.actions().join(QLatin1Char(' ')).toStdString();
        ASSERT_TRUE(WaitUntil([&] { return openedAddresses().size() == before + 1; }, 30s));
        EXPECT_EQ(openedAddresses().back(), link.address);
    }
    // The sister site's label is on every page: a click on it opens the same.
    const qsizetype before = openedAddresses().size();
    // This goes through the mouse instead of the action, and must add the same address as the
    // second link did above.
    Click(TestDesktop(), program.control(QStringLiteral("link"), kSisterLink).extents().center());
    ASSERT_TRUE(WaitUntil([&] { return openedAddresses().size() == before + 1; }, 30s));
    EXPECT_EQ(openedAddresses().back(), links[1].address);
}

TEST_F(ScreenReader, FollowsTabThroughTheControlsInTheLayoutsOrder)
{
    pointAtWindow();
    // The tab list gets a fixed name of its own here, which serves as the start and the end of the
    // round; other controls go by their accessible names.
    const auto focusedName = [this] {
        const AccessibleNode node = focused();
        return node.role() == QLatin1String("page tab list") ? QStringLiteral("page tabs") : node.name();
    };
    // From the page tabs on, as a user who tabbed round once.
    for (int press = 0; press < 20 && focusedName() != QLatin1String("page tabs"); ++press)
        PressKey(TestDesktop(), QStringLiteral("Tab"));
    ASSERT_EQ(focusedName(), QStringLiteral("page tabs"));

    QStringList visited;
    // Ten presses visit the nine other stops and come back to the page tabs, which shows that the
    // round closes.
    for (int press = 0; press < 10; ++press) {
        PressKey(TestDesktop(), QStringLiteral("Tab"));
        visited << focusedName();
    }
    // The About page's controls are not on the shown page, so Tab skips them.
    EXPECT_EQ(visited,
              (QStringList{kList, QStringLiteral("复制"), QStringLiteral("刷新"), QStringLiteral("搜索"),
                           QStringLiteral("搜索关键词"), QStringLiteral("信息内容"), QStringLiteral("退出"),
                           QStringLiteral("软件升级"), QStringLiteral("在线版本"), QStringLiteral("page tabs")}))
        << visited.join(QLatin1Char(' ')).toStdString();
    // The round passed through the memo while no record was shown, so a Tab character typed there
    // would be its only content.
    EXPECT_EQ(program.shownText(), QString()) << "Tab typed into the memo";
}
