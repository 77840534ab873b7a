// The program in a real X window, driven by real mouse and keyboard input:
// click the first title, copy its text to the clipboard, search, quit. Where
// to click and what the window shows come over AT-SPI.
// With KELVARO_SCREENSHOTS=<folder> it also saves the list, a shown record and
// the About page there as PNG files (ImageMagick's import).

#include "DesktopTestMain.h"
#include "Folders.h"
#include "ProgramRun.h"
#include "RealInput.h"
#include "StoredRecords.h"

#include <QDir>
#include <QFile>
#include <QPoint>
#include <QRect>
#include <QThread>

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
    ASSERT_TRUE(program.waitForWindow(120s)) << program.finish(1s).describe();
    EXPECT_TRUE(program.messages().empty()) << "start-up failed: " << program.messages().front().text.toStdString();
    shoot(QStringLiteral("screenshot-list.png"));

    // The first title: its text shows beside the list.
    const AccessibleNode list = program.control(QStringLiteral("table"), QStringLiteral("标题列表"));
    Click(TestDesktop(), (list.cell(0, 0).extents() & list.extents()).center());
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

    // Search for the first title: a click empties the box, then type and press.
    const QString keyword = records.front().title.trimmed().left(1);
    Click(TestDesktop(), centreOf(QStringLiteral("text"), QStringLiteral("搜索关键词")));
    Type(TestDesktop(), keyword);
    Click(TestDesktop(), button(QStringLiteral("搜索")));
    const QString status = QStringLiteral("关于%1的信息,共搜索到%2条").arg(keyword).arg(ExpectedHits(records, keyword));
    EXPECT_TRUE(WaitUntil([&] { return program.statusLine() == status; }, 30s))
        << "status line: " << program.statusLine().toStdString() << ", expected " << status.toStdString();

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
