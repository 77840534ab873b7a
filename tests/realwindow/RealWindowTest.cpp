// The program in a real X window (Xvfb), driven by real mouse and keyboard
// input: click the first title, copy its text to the clipboard, search, quit.
// With KELVARO_SCREENSHOTS=<folder> it also saves the list, a shown record and
// the About page there as PNG files (ImageMagick's import).

#include "Folders.h"
#include "ProgramRun.h"
#include "StoredRecords.h"
#include "XSession.h"

#include <QDir>
#include <QPoint>
#include <QRect>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QString kCopied = QStringLiteral("该信息已经拷贝到剪切板.");
const QString kMessageBoxTitle = QStringLiteral("^Kelvaro V1\\.0$");

// "place: name x y w h" lines of the dump hook, in window coordinates.
QRect Place(ProgramRun& program, const QString& name)
{
    QRect found;
    program.waitFor(
        [&](const QString& line) {
            const QStringList words = line.split(QLatin1Char(' '));
            if (words.size() != 6 || words[0] != QLatin1String("place:") || words[1] != name)
                return false;
            found = QRect(words[2].toInt(), words[3].toInt(), words[4].toInt(), words[5].toInt());
            return true;
        },
        1s);
    return found;
}

class RealWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!x.running())
            GTEST_FAIL() << "no X server: " << x.refusal().toStdString();
        records = StoredRecords();
        ASSERT_FALSE(records.empty()) << "the embedded database has no records";
    }

    void shoot(const QString& window, const QString& name) const
    {
        const QString folder = qEnvironmentVariable("KELVARO_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        QThread::msleep(800);  // let the last paint reach the server
        int exitCode = -1;
        x.client(QStringLiteral("import"), {QStringLiteral("-window"), window, QDir(folder).filePath(name)}, &exitCode);
        EXPECT_EQ(exitCode, 0) << "import failed for " << name.toStdString();
    }

    // Waits for the message box, then dismisses it with the keyboard.
    void dismissMessageBox()
    {
        const QString box = x.waitForWindow(kMessageBoxTitle, 30s);
        ASSERT_FALSE(box.isEmpty()) << "no message box showed";
        x.client(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), box});
        x.key(QStringLiteral("Return"));
        ASSERT_TRUE(x.waitForNoWindow(kMessageBoxTitle, 30s)) << "Return did not close the message box";
    }

    XSession x;
    ScratchFolder scratch;
    std::vector<ShownRecord> records;
};

}  // namespace

TEST_F(RealWindow, ClickCopySearchAndQuitWithRealInput)
{
    ProgramRun program(scratch.runtime(), QStringLiteral("interactive"));
    program.setEnv(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setEnv(QStringLiteral("DISPLAY"), x.display());
    program.start();
    ASSERT_TRUE(program.waitForLine(QStringLiteral("started"), 120s)) << program.finish(1s).describe();
    EXPECT_EQ(program.lastValue(QStringLiteral("message")), QString()) << "start-up failed";
    const QString window = x.waitForWindow(QRegularExpression::escape(kCaption), 30s);
    ASSERT_FALSE(window.isEmpty()) << "no window titled " << kCaption.toStdString();
    const QPoint origin = x.windowOrigin(window);
    const auto at = [&](const QString& name) { return origin + Place(program, name).center(); };
    shoot(window, QStringLiteral("screenshot-list.png"));

    // The first title: its text shows beside the list.
    x.click(at(QStringLiteral("DBGrid1.row0")));
    ASSERT_TRUE(program.waitFor(
        [](const QString& line) { return line.startsWith(QLatin1String("memo: ")) && line.size() > 6; }, 30s))
        << "clicking the first title showed nothing";
    EXPECT_EQ(program.lastValue(QStringLiteral("memo")), QString(records.front().text)
                                                             .replace(QLatin1Char('\\'), QLatin1String("\\\\"))
                                                             .replace(QLatin1Char('\n'), QLatin1String("\\n"))
                                                             .replace(QLatin1Char('\r'), QLatin1String("\\r")));
    shoot(window, QStringLiteral("screenshot-record.png"));

    // Copy: the box says so, and the clipboard holds exactly the shown text.
    x.click(at(QStringLiteral("Button_Copy")));
    ASSERT_TRUE(program.waitForLine(QStringLiteral("message: ") + kCopied, 30s));
    dismissMessageBox();
    EXPECT_EQ(x.clipboard(), records.front().text);

    // Search for the first title: a click empties the box, then type and press.
    const QString keyword = records.front().title.trimmed().left(1);
    x.click(at(QStringLiteral("searchkeyword")));
    x.type(keyword);
    x.click(at(QStringLiteral("Button_Search")));
    const QString status = QStringLiteral("关于%1的信息,共搜索到%2条").arg(keyword).arg(ExpectedHits(records, keyword));
    EXPECT_TRUE(program.waitForLine(QStringLiteral("status: ") + status, 30s))
        << "status line: " << program.lastValue(QStringLiteral("status")).toStdString() << ", expected "
        << status.toStdString();

    if (!qEnvironmentVariableIsEmpty("KELVARO_SCREENSHOTS")) {
        x.click(at(QStringLiteral("tab1")));
        QThread::msleep(500);
        shoot(window, QStringLiteral("screenshot-about.png"));
    }

    // Quit: the window closes, the program ends, and the working copy is gone.
    x.click(at(QStringLiteral("Button_Close")));
    const RunOutcome run = program.finish(60s);
    ASSERT_TRUE(run.finished) << "the program did not end\n" << run.describe();
    EXPECT_FALSE(run.crashed) << run.describe();
    EXPECT_EQ(run.exitCode, 0) << run.describe();
    EXPECT_EQ(run.values(QStringLiteral("message")), QStringList{kCopied}) << run.describe();
    EXPECT_EQ(FolderEntries(scratch.runtime()), QStringList{});
}
