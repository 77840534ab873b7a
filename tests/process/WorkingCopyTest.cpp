// The working copy across runs and when it is damaged between its write and
// its opening: a killed run's copy is replaced at the next start; a damaged
// copy gives the start-up message, never a crash or a hang.

#include "DesktopTestMain.h"
#include "Folders.h"
#include "MainWindow.h"
#include "ProgramRun.h"
#include "StoredRecords.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ExpectCleanStart(const RunOutcome& run)
{
    ASSERT_TRUE(run.finished) << "hung\n" << run.describe();
    EXPECT_FALSE(run.crashed) << run.describe();
    EXPECT_EQ(run.exitCode, 0) << run.describe();
    EXPECT_EQ(run.messageTexts(), QStringList{}) << run.describe();
    EXPECT_TRUE(ShowedCaption(run));
    const auto records = static_cast<int>(StoredRecords().size());
    EXPECT_EQ(run.rows, records) << run.describe();
    EXPECT_EQ(run.status, QStringLiteral("共%1条信息").arg(records));
}

}  // namespace

TEST(WorkingCopy, OfAKilledRunStaysAndTheNextStartReplacesIt)
{
    ScratchFolder scratch;
    {
        ProgramRun first(TestDesktop(), scratch.runtime());
        first.start();
        ASSERT_TRUE(ShowsMainWindow(first));
        EXPECT_EQ(ReadFile(scratch.workingCopy()), EmbeddedDatabase()) << "the copy is not the resource";
        first.kill();
        EXPECT_TRUE(first.finish(10s).crashed);
    }
    // A stale copy that no longer opens: only a fresh one can give the list.
    QByteArray stale = ReadFile(scratch.workingCopy());
    ASSERT_FALSE(stale.isEmpty()) << "a killed run leaves its working copy";
    stale.fill('\xA5', 8192);
    QFile file(scratch.workingCopy());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(stale);
    file.close();
    ASSERT_TRUE(file.setPermissions(QFile::ReadOwner));

    ProgramRun next(TestDesktop(), scratch.runtime());
    ExpectCleanStart(RunToCompletion(next));
    EXPECT_FALSE(QFile::exists(scratch.workingCopy()));
}

struct DamageCase {
    const char* name;
    // As the damaging program takes it, with %1 = half the file's size, %2 =
    // where the records' second data page starts and %3 = the high byte of its
    // second row slot.
    QString damage;
};

// The second data page of the one user table (a table definition of type
// 0x4E), found by the owner field; 0 when there is none.
long long SecondUserDataPage(const QByteArray& database)
{
    constexpr qsizetype kPage = 4096;
    const auto byte = [&](qsizetype at) { return static_cast<unsigned char>(database.at(at)); };
    int seen = 0;
    for (qsizetype page = 1; page < database.size() / kPage; ++page) {
        const qsizetype owner = byte(page * kPage + 4) | byte(page * kPage + 5) << 8 | byte(page * kPage + 6) << 16;
        if (byte(page * kPage) == 0x01 && owner > 2 && owner < database.size() / kPage && byte(owner * kPage) == 0x02
            && byte(owner * kPage + 40) == 0x4E && ++seen == 2)
            return page * kPage;
    }
    return 0;
}

void PrintTo(const DamageCase& damageCase, std::ostream* out)
{
    *out << damageCase.name;
}

class DamagedWorkingCopy : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedWorkingCopy, GivesTheStartUpMessageWithoutCrashOrHang)
{
    const QByteArray database = EmbeddedDatabase();
    ASSERT_GT(database.size(), 4 * 4096);
    ScratchFolder scratch;
    ProgramRun program(TestDesktop(), scratch.runtime());
    const long long dataPage = SecondUserDataPage(database);
    ASSERT_GT(dataPage, 0);
    program.start(QStringLiteral(KELVARO_DAMAGED_COPY),
                  {QString(GetParam().damage)
                       .replace(QStringLiteral("%1"), QString::number(database.size() / 2))
                       .replace(QStringLiteral("%2"), QString::number(dataPage))
                       .replace(QStringLiteral("%3"), QString::number(dataPage + 14 + 2 + 1))});
    const RunOutcome run = program.waitForWindow(120s) ? program.quit() : program.finish(1s);

    ASSERT_TRUE(run.finished) << "hung\n" << run.describe();
    EXPECT_FALSE(run.crashed) << run.describe();
    EXPECT_EQ(run.exitCode, 0) << run.describe();
    EXPECT_TRUE(run.output.split(QLatin1Char('\n')).contains(QStringLiteral("damage: done"))) << run.describe();
    EXPECT_EQ(run.messageTexts(), QStringList{kFailedStart}) << run.describe();
    EXPECT_TRUE(ShowedCaption(run));
    EXPECT_EQ(run.rows, 0);
    EXPECT_EQ(run.status, QString());
    EXPECT_FALSE(QFile::exists(scratch.workingCopy()));
}

// Pages are 4096 bytes: 0 is the database header, the catalog starts at 2.
INSTANTIATE_TEST_SUITE_P(Damage, DamagedWorkingCopy,
                         ::testing::Values(DamageCase{"TruncatedToNothing", QStringLiteral("truncate 0")},
                                           DamageCase{"TruncatedToTheHeaderPage", QStringLiteral("truncate 4096")},
                                           DamageCase{"TruncatedToHalf", QStringLiteral("truncate %1")},
                                           DamageCase{"ZeroFilled", QStringLiteral("zero 0 end")},
                                           DamageCase{"HeaderZeroed", QStringLiteral("zero 0 4096")},
                                           DamageCase{"AllButTheHeaderZeroed", QStringLiteral("zero 4096 end")},
                                           DamageCase{"HeaderFlipped", QStringLiteral("flip 0 4096")},
                                           DamageCase{"CatalogFlipped", QStringLiteral("flip 8192 4096")},
                                           DamageCase{"TableDefinitionsFlipped", QStringLiteral("flip 4096 24576")},
                                           DamageCase{"AllButTheHeaderFlipped", QStringLiteral("flip 4096 end")},
                                           DamageCase{"ADataPageZeroed", QStringLiteral("zero %2 4096")},
                                           DamageCase{"ARowSlotFlipped", QStringLiteral("flip %3 1")}),
                         [](const ::testing::TestParamInfo<DamageCase>& each) { return std::string(each.param.name); });

// The first long-value page, found by its mark; 0 when there is none.
long long FirstLongValuePage(const QByteArray& database)
{
    constexpr qsizetype kPage = 4096;
    for (qsizetype page = 1; page < database.size() / kPage; ++page)
        if (database.at(page * kPage) == 0x01 && database.mid(page * kPage + 4, 4) == "LVAL")
            return page * kPage;
    return 0;
}

// Damage that only reading every record finds (a byte of a long text changed
// after the program wrote it): the window lists every record, and once it
// has painted says, in its language, that records cannot be read.
TEST(DamagedWorkingCopy, InALongTextIsSaidOnceAfterTheListShows)
{
    const QByteArray database = EmbeddedDatabase();
    const long long longValues = FirstLongValuePage(database);
    ASSERT_GT(longValues, 0);
    ScratchFolder scratch;
    ProgramRun program(TestDesktop(), scratch.runtime());
    program.start(QStringLiteral(KELVARO_DAMAGED_COPY), {QStringLiteral("flip %1 1").arg(longValues + 2048)});
    ASSERT_TRUE(program.waitForWindow(120s)) << program.finish(1s).describe();
    const int rows = program.rows();
    const QString status = program.statusLine();
    // Said at once, as the window showed (answered on the way), or soon
    // after. A box still up a moment after its answer is noted again.
    for (std::chrono::seconds wait = program.messages().empty() ? 60s : 3s;; wait = 3s) {
        const AccessibleNode box = program.waitForMessageBox(wait);
        if (!box)
            break;
        EXPECT_TRUE(ProgramRun::answer(box));
        WaitUntil([&] { return !box.is(QStringLiteral("showing")); }, 30s);
    }
    const RunOutcome run = program.quit();

    EXPECT_TRUE(run.finished && !run.crashed && run.exitCode == 0) << run.describe();
    EXPECT_GT(rows, 1000) << "every record listed";
    EXPECT_EQ(status, QStringLiteral("共%1条信息").arg(rows));
    ASSERT_FALSE(run.messageTexts().isEmpty()) << "nothing said\n" << run.describe();
    EXPECT_EQ(run.messageTexts().count(run.messageTexts().first()), run.messageTexts().size()) << run.describe();
    const QString said = run.messageTexts().first();
    EXPECT_TRUE(said.startsWith(QStringLiteral("数据库已损坏，有信息无法读取，其余信息照常显示。\n")))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral(": page %1 differs from what the program wrote").arg(longValues / 4096)))
        << said.toStdString();
}
