// The working copy across runs and when it is damaged between its write and
// its opening: a killed run's copy is replaced at the next start; a damaged
// copy gives the start-up message, never a crash or a hang.

#include "support/Folders.h"
#include "support/ProgramRun.h"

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
    EXPECT_EQ(run.values(QStringLiteral("message")), QStringList{}) << run.describe();
    EXPECT_EQ(run.last(QStringLiteral("rows")), QString::number(KELVARO_EMBEDDED_ROWS)) << run.describe();
    EXPECT_EQ(run.last(QStringLiteral("status")), QStringLiteral("共%1条信息").arg(KELVARO_EMBEDDED_ROWS));
}

}  // namespace

TEST(WorkingCopy, OfAKilledRunStaysAndTheNextStartReplacesIt)
{
    ScratchFolder scratch;
    {
        ProgramRun first(scratch.runtime(), QStringLiteral("stay"));
        first.start();
        ASSERT_TRUE(first.waitForLine(QStringLiteral("started"), 120s)) << first.finish(1s).describe();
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

    ProgramRun next(scratch.runtime(), QStringLiteral("quit"));
    ExpectCleanStart(RunToCompletion(next));
    EXPECT_EQ(FolderEntries(scratch.runtime()), QStringList{});
}

struct DamageCase {
    const char* name;
    QString damage;  // KELVARO_TEST_DAMAGE, with %1 = the file's size
};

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
    ProgramRun program(scratch.runtime(), QStringLiteral("quit"));
    program.setEnv(QStringLiteral("KELVARO_TEST_DAMAGE"),
                   QString(GetParam().damage).replace(QStringLiteral("%1"), QString::number(database.size() / 2)));
    const RunOutcome run = RunToCompletion(program);

    ASSERT_TRUE(run.finished) << "hung\n" << run.describe();
    EXPECT_FALSE(run.crashed) << run.describe();
    EXPECT_EQ(run.exitCode, 0) << run.describe();
    EXPECT_EQ(run.last(QStringLiteral("damage")), QStringLiteral("done")) << run.describe();
    EXPECT_EQ(run.values(QStringLiteral("message")), QStringList{kFailedStart}) << run.describe();
    EXPECT_TRUE(run.has(QStringLiteral("started"))) << run.describe();
    EXPECT_EQ(run.last(QStringLiteral("rows")), QStringLiteral("0"));
    EXPECT_EQ(run.last(QStringLiteral("status")), QString());
    EXPECT_EQ(FolderEntries(scratch.runtime()), QStringList{});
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
                                           DamageCase{"AllButTheHeaderFlipped", QStringLiteral("flip 4096 end")}),
                         [](const ::testing::TestParamInfo<DamageCase>& each) { return std::string(each.param.name); });
