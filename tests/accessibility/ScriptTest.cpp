// The program under a Taiwan or Hong Kong locale, as a screen reader reads
// it: the list's titles and the clicked record in that place's standard
// forms, as OpenCC's own converter writes them, the window's own texts as
// they are.

#include "DesktopTestMain.h"
#include "Folders.h"
#include "MainWindow.h"
#include "ProgramRun.h"
#include "RealInput.h"
#include "StoredRecords.h"

#include <QProcess>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// One case: name ends the test's name and is what a failure prints, lang becomes the program's
// LANG, and configuration is what opencc gets after -c.
struct Place {
    const char* name;
    const char* lang;
    const char* configuration;  // OpenCC's
};

void PrintTo(const Place& place, std::ostream* out)
{
    *out << place.name;
}

// Lines as OpenCC's command converts them.
QStringList ConvertedByOpencc(const QStringList& lines, const char* configuration)
{
    QProcess opencc;
    opencc.start(QStringLiteral("opencc"), {QStringLiteral("-c"), QString::fromLatin1(configuration)});
    // A command that cannot start gives an empty list, which the caller's size check then reports.
    if (!opencc.waitForStarted(30000))
        return {};
    // The newline added at the end closes the last line, so the output splits into one piece too
    // many: "a\nb\n" gives "a", "b" and an empty string, which removeLast takes off.
    opencc.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
    // opencc reads up to the end of its input; with the channel left open it would wait for more.
    opencc.closeWriteChannel();
    opencc.waitForFinished(60000);
    QStringList converted = QString::fromUtf8(opencc.readAllStandardOutput()).split(QLatin1Char('\n'));
    converted.removeLast();
    return converted;
}

class ReadersScript : public ::testing::TestWithParam<Place> {};

TEST_P(ReadersScript, ShowsTheTitlesAndTheRecordInThePlacesForms)
{
    const std::vector<ShownRecord>& records = StoredRecords();
    // Row 1 is clicked below, so one record would not do.
    ASSERT_GE(records.size(), 2U);
    QStringList titles;
    // A line break inside a title would come back as two lines and shift every later row against
    // its title.
    for (const ShownRecord& record : records)
        titles << QString(record.title).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    const QStringList expected = ConvertedByOpencc(titles, GetParam().configuration);
    ASSERT_EQ(expected.size(), titles.size()) << "opencc did not convert the titles";
    // Without this, a program that converts nothing would pass.
    ASSERT_NE(expected, titles) << "no title has another form there";

    ScratchFolder scratch;
    ProgramRun program{TestDesktop(), scratch.runtime()};
    // These outrank LANG, so one inherited from the tester's session would decide the language
    // instead.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        program.env().remove(QString::fromLatin1(name));
    program.setEnv(QStringLiteral("LANG"), QString::fromLatin1(GetParam().lang));
    program.start();
    ASSERT_TRUE(ShowsMainWindow(program));
    EXPECT_EQ(program.window().name(), kCaption);

    const AccessibleNode table = program.control(QStringLiteral("table"), QStringLiteral("标题列表"));
    const std::vector<AccessibleNode> cells = table.children();
    ASSERT_EQ(cells.size(), records.size());
    for (std::size_t row = 0; row < records.size(); ++row)
        ASSERT_EQ(cells[row].name(), expected[static_cast<qsizetype>(row)]) << "row " << row;

    // The cell is cut to the part inside the table: a title column 300 wide in a table 122 wide
    // has its own centre at 150, outside the table, where the click would miss it.
    Click(TestDesktop(), (table.cell(1, 0).extents() & table.extents()).center());
    const QStringList text = ConvertedByOpencc(records[1].text.split(QLatin1Char('\n')), GetParam().configuration);
    // The program is another process, so its text is polled until the click has taken effect.
    EXPECT_TRUE(WaitUntil([&] { return program.shownText() == text.join(QLatin1Char('\n')); }, 30s))
        << program.shownText().toStdString();
    const RunOutcome run = program.quit();
    EXPECT_TRUE(run.finished && run.exitCode == 0) << run.describe();
}

INSTANTIATE_TEST_SUITE_P(Places, ReadersScript,
                         ::testing::Values(Place{"Taiwan", "zh_TW.UTF-8", "s2tw.json"},
                                           Place{"HongKong", "zh_HK.UTF-8", "s2hk.json"}),
                         [](const ::testing::TestParamInfo<Place>& each) { return std::string(each.param.name); });

}  // namespace
