// The program in a real X window, driven by real mouse and keyboard input:
// click the first title, copy its text to the clipboard, search, quit; and
// search by pinyin and by a traditional character, reading the hits and the
// marked runs of the shown text. Where to click and what the window shows
// come over AT-SPI.
// With KELVARO_SCREENSHOTS=<folder> it also saves the list, a shown record and
// the About page there as PNG files (ImageMagick's import).

#include "DesktopTestMain.h"
#include "Folders.h"
#include "MainWindow.h"
#include "ProgramRun.h"
#include "RealInput.h"
#include "StoredRecords.h"
#include "store/SearchHits.h"
#include "store/SearchRank.h"

#include <QDir>
#include <QFile>
#include <QPoint>
#include <QRect>
#include <QThread>

#include <algorithm>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QString kCopied = QStringLiteral("该信息已经拷贝到剪切板.");

class RealWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        records = StoredRecords();
        ASSERT_FALSE(records.empty()) << "the embedded database has no records";
    }

    void shoot(const QString& name) const
    {
        const QString folder = qEnvironmentVariable("KELVARO_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        QThread::msleep(800);  // let the last paint reach the server
        const QRect area = program.window().extents();
        int exitCode = -1;
        TestDesktop().client(
            QStringLiteral("import"),
            {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("-crop"),
             QStringLiteral("%1x%2+%3+%4").arg(area.width()).arg(area.height()).arg(area.x()).arg(area.y()),
             QDir(folder).filePath(name)},
            &exitCode);
        EXPECT_EQ(exitCode, 0) << "import failed for " << name.toStdString();
    }

    QPoint centreOf(const QString& role, const QString& name) const
    {
        return program.control(role, name).extents().center();
    }
    QPoint button(const QString& name) const { return centreOf(QStringLiteral("push button"), name); }

    // A click empties the keyword box; then type and press the button.
    void search(const QString& keyword, int hits)
    {
        Click(TestDesktop(), centreOf(QStringLiteral("text"), QStringLiteral("搜索关键词")));
        Type(TestDesktop(), keyword);
        Click(TestDesktop(), button(QStringLiteral("搜索")));
        const QString status = QStringLiteral("关于%1的信息,共搜索到%2条").arg(keyword).arg(hits);
        EXPECT_TRUE(WaitUntil([&] { return program.statusLine() == status; }, 30s))
            << "status line: " << program.statusLine().toStdString() << ", expected " << status.toStdString();
    }
    AccessibleNode list() const { return program.control(QStringLiteral("table"), QStringLiteral("标题列表")); }
    QStringList listedTitles() const
    {
        QStringList titles;
        const AccessibleNode table = list();
        for (int row = 0; row < table.rowCount(); ++row)
            titles.append(table.cell(row, 0).name());
        return titles;
    }
    // Clicks the first listed title and waits for its text.
    void clickFirstTitle(const QString& text)
    {
        const AccessibleNode table = list();
        Click(TestDesktop(), (table.cell(0, 0).extents() & table.extents()).center());
        EXPECT_TRUE(WaitUntil([&] { return program.shownText() == text; }, 30s))
            << "shown: " << program.shownText().left(40).toStdString();
    }
    // The shown text's runs that a screen reader is told have a background colour.
    std::vector<std::pair<int, int>> markedRuns() const
    {
        return program.control(QStringLiteral("text"), QStringLiteral("信息内容"))
            .attributeRuns(QStringLiteral("bg-color"));
    }

    // Waits for the message box, notes it, then dismisses it with the keyboard.
    void dismissMessageBox()
    {
        const AccessibleNode box = program.waitForMessageBox(30s);
        ASSERT_TRUE(box) << "no message box showed";
        PressKey(TestDesktop(), QStringLiteral("Return"));
        ASSERT_TRUE(WaitUntil([&] { return !box.is(QStringLiteral("showing")); }, 30s))
            << "Return did not close the message box";
    }

    ScratchFolder scratch;
    ProgramRun program{TestDesktop(), scratch.runtime()};
    std::vector<ShownRecord> records;
};

}  // namespace

TEST_F(RealWindow, ClickCopySearchAndQuitWithRealInput)
{
    program.start();
    ASSERT_TRUE(ShowsMainWindow(program));
    EXPECT_TRUE(program.messages().empty()) << "start-up failed: " << program.messages().front().text.toStdString();
    shoot(QStringLiteral("screenshot-list.png"));

    // The first title: its text shows beside the list.
    const AccessibleNode titles = list();
    Click(TestDesktop(), (titles.cell(0, 0).extents() & titles.extents()).center());
    ASSERT_TRUE(WaitUntil([&] { return !program.shownText().isEmpty(); }, 30s))
        << "clicking the first title showed nothing";
    EXPECT_EQ(program.shownText(), records.front().text);
    shoot(QStringLiteral("screenshot-record.png"));

    // Copy: the box says so, and the clipboard holds exactly the shown text.
    Click(TestDesktop(), button(QStringLiteral("复制")));
    dismissMessageBox();
    ASSERT_EQ(program.messages().size(), 1u);
    EXPECT_EQ(program.messages().back().text, kCopied);
    EXPECT_EQ(program.messages().back().caption, kMessageCaption);
    EXPECT_EQ(Clipboard(TestDesktop()), records.front().text);

    // Search for the first title.
    const QString keyword = records.front().title.trimmed().left(1);
    search(keyword, ExpectedHits(records, keyword));

    if (!qEnvironmentVariableIsEmpty("KELVARO_SCREENSHOTS")) {
        Click(TestDesktop(), centreOf(QStringLiteral("page tab"), QStringLiteral("关于我们")));
        QThread::msleep(500);
        shoot(QStringLiteral("screenshot-about.png"));
    }

    // Quit: the window closes, the program ends, and the working copy is gone.
    Click(TestDesktop(), button(QStringLiteral("退出")));
    const RunOutcome run = program.finish(60s);
    ASSERT_TRUE(run.finished) << "the program did not end\n" << run.describe();
    EXPECT_FALSE(run.crashed) << run.describe();
    EXPECT_EQ(run.exitCode, 0) << run.describe();
    EXPECT_FALSE(QFile::exists(scratch.workingCopy()));
    EXPECT_TRUE(HoldsOthersEntries(scratch.runtime()));
}

namespace {

// The records a search for term lists, in the order the search's rules rank
// them: the window is to show just these.
std::vector<ShownRecord> RankedHits(const std::vector<ShownRecord>& records, const QString& term)
{
    TitleRanks ranks;
    const std::string termBytes = term.toStdString();
    std::vector<std::pair<int, ShownRecord>> hits;
    for (const ShownRecord& record : records) {
        const int rank = ranks.RankFor(record.title.toStdString(), termBytes);
        if (rank < RankOf(SearchTier::TextHoldsTerm, 0) || !SearchHits(record.text, term).isEmpty())
            hits.emplace_back(rank, record);
    }
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ShownRecord> ranked;
    ranked.reserve(hits.size());
    for (auto& [rank, record] : hits)
        ranked.push_back(std::move(record));
    return ranked;
}

QStringList TitlesOf(const std::vector<ShownRecord>& records)
{
    QStringList titles;
    for (const ShownRecord& record : records)
        titles.append(record.title);
    return titles;
}

}  // namespace

TEST_F(RealWindow, SearchByPinyinAndTraditionalCharacterMarksTheHits)
{
    program.start();
    ASSERT_TRUE(ShowsMainWindow(program));

    // "chen" finds the titles that have a reading chen (any tone), and those
    // read zhen, which Wade-Giles writes ch'en, the surname 陈 first, and
    // marks nothing: their texts do not hold the letters.
    const QStringList readChen = {
        QStringLiteral("陈"), QStringLiteral("谌"), QStringLiteral("辰"), QStringLiteral("臣"), QStringLiteral("晨"),
        QStringLiteral("郴"), QStringLiteral("沈"), QStringLiteral("称"), QStringLiteral("湛"), QStringLiteral("堪"),
        QStringLiteral("甄"), QStringLiteral("贞"), QStringLiteral("真"), QStringLiteral("镇"), QStringLiteral("振"),
        QStringLiteral("慎"), QStringLiteral("鼎")};
    const std::vector<ShownRecord> chen = RankedHits(records, QStringLiteral("chen"));
    ASSERT_FALSE(chen.empty());
    search(QStringLiteral("chen"), static_cast<int>(chen.size()));
    const QStringList listed = listedTitles();
    EXPECT_EQ(listed, TitlesOf(chen));
    EXPECT_EQ(listed.value(0), QStringLiteral("陈"));
    for (const QString& title : readChen)
        EXPECT_TRUE(listed.contains(title) || !TitlesOf(records).contains(title)) << title.toStdString();
    clickFirstTitle(chen.front().text);
    EXPECT_TRUE(markedRuns().empty()) << "a hit by pinyin alone marks nothing";

    // 陳 finds what 陈 finds, the title 陈 first, and the click marks every
    // 陈 of the text.
    const std::vector<ShownRecord> found = RankedHits(records, QStringLiteral("陳"));
    search(QStringLiteral("陳"), static_cast<int>(found.size()));
    ASSERT_EQ(list().rowCount(), static_cast<int>(found.size()));
    EXPECT_EQ(listedTitles(), TitlesOf(found));
    const ShownRecord& first = found.front();
    EXPECT_EQ(first.title, QStringLiteral("陈"));
    EXPECT_EQ(list().cell(0, 0).name(), first.title);
    clickFirstTitle(first.text);
    std::vector<std::pair<int, int>> expectedRuns;
    for (qsizetype at = first.text.indexOf(u'陈'); at >= 0; at = first.text.indexOf(u'陈', at + 1))
        expectedRuns.emplace_back(static_cast<int>(at), static_cast<int>(at) + 1);
    ASSERT_FALSE(expectedRuns.empty());
    EXPECT_TRUE(WaitUntil([&] { return markedRuns() == expectedRuns; }, 30s))
        << "marked runs: " << markedRuns().size() << ", expected " << expectedRuns.size();
    EXPECT_EQ(program.shownText(), first.text) << "the marks change no text";

    // The copy puts the plain text on the clipboard.
    Click(TestDesktop(), button(QStringLiteral("复制")));
    dismissMessageBox();
    EXPECT_EQ(Clipboard(TestDesktop()), first.text);

    Click(TestDesktop(), button(QStringLiteral("退出")));
    const RunOutcome run = program.finish(60s);
    ASSERT_TRUE(run.finished) << "the program did not end\n" << run.describe();
    EXPECT_EQ(run.exitCode, 0) << run.describe();
}
