// The runtime folder that takes the working copy, in the states a user's
// machine can leave it: the program says its one start-up message once, the
// window still opens, and its working copy is not left behind after it closes.

#include "DesktopTestMain.h"
#include "Folders.h"
#include "MainWindow.h"
#include "ProgramRun.h"
#include "StoredRecords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

namespace {

void ExpectFailedStartSeen(const RunOutcome& run)
{
    ASSERT_TRUE(run.finished) << "hung\n" << run.describe();
    EXPECT_FALSE(run.crashed) << run.describe();
    EXPECT_EQ(run.exitCode, 0) << run.describe();
    EXPECT_EQ(run.messageTexts(), QStringList{kFailedStart}) << run.describe();
    if (!run.messages.empty()) {
        EXPECT_EQ(run.messages.front().caption, kMessageCaption);
    }
    EXPECT_TRUE(ShowedCaption(run));
    EXPECT_EQ(run.rows, 0);
    EXPECT_EQ(run.status, QString());
}

void ExpectStarted(const RunOutcome& run)
{
    ASSERT_TRUE(run.finished) << run.describe();
    EXPECT_EQ(run.exitCode, 0) << run.describe();
    EXPECT_TRUE(run.messages.empty()) << run.describe();
    EXPECT_TRUE(ShowedCaption(run));
    EXPECT_EQ(run.rows, static_cast<int>(StoredRecords().size())) << run.describe();
}

class RuntimeFolder : public ::testing::Test {
protected:
    // Qt substitutes $TMPDIR/runtime-<user> for an unusable XDG_RUNTIME_DIR
    // (and "/runtime-<user>" for a TMPDIR that does not exist); a test keeps
    // TMPDIR inside its scratch, by default with that fallback blocked.
    RunOutcome runIn(const QString& folder, const QString& tempFolder = QString())
    {
        ProgramRun program(TestDesktop(), folder);
        program.setEnv(QStringLiteral("TMPDIR"), tempFolder.isEmpty() ? tempWithoutFallback() : tempFolder);
        return RunToCompletion(program);
    }
    // A path below a plain file: no folder can ever be made there.
    QString unusable()
    {
        PlainFile(scratch.base() + QStringLiteral("/file"));
        return scratch.base() + QStringLiteral("/file/below");
    }
    // A temporary folder in which Qt's fallback name is taken by a plain file.
    QString tempWithoutFallback()
    {
        QString temp = scratch.base() + QStringLiteral("/tmp-taken");
        QDir().mkpath(temp);
        const passwd* user = ::getpwuid(::geteuid());
        PlainFile(temp + QStringLiteral("/runtime-") + QString::fromLocal8Bit(user ? user->pw_name : "root"));
        return temp;
    }
    static void PlainFile(const QString& path)
    {
        QFile file(path);
        if (!file.exists() && file.open(QIODevice::WriteOnly))
            file.close();
    }
    ScratchFolder scratch;
};

const QFile::Permissions kOthers =
    QFile::ReadOther | QFile::WriteOther | QFile::ExeOther | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup;

}  // namespace

TEST_F(RuntimeFolder, ThatCannotBeMadeWithNoFallbackGivesTheStartUpMessage)
{
    ExpectFailedStartSeen(runIn(unusable()));
}

TEST_F(RuntimeFolder, ThatOthersCanEnterWithNoFallbackGivesTheStartUpMessage)
{
    QFile::setPermissions(scratch.runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                                 | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    ExpectFailedStartSeen(runIn(scratch.runtime()));
    EXPECT_FALSE(QFile::exists(scratch.workingCopy()));
    EXPECT_TRUE(HoldsOthersEntries(scratch.runtime()));
}

TEST_F(RuntimeFolder, ThatOthersWriteIntoServesAndIsLeftAsItWas)
{
    const RunOutcome run = runIn(scratch.runtime());
    ExpectStarted(run);
    EXPECT_EQ(run.status, QStringLiteral("共%1条信息").arg(run.rows));
    EXPECT_FALSE(QFile::exists(scratch.workingCopy()));
    EXPECT_TRUE(HoldsOthersEntries(scratch.runtime()));
}

TEST_F(RuntimeFolder, ThatIsMissingIsMadePrivateAndTheProgramStarts)
{
    const QString folder = scratch.base() + QStringLiteral("/absent");
    ExpectStarted(runIn(folder));
    EXPECT_EQ(QFileInfo(folder).permissions() & kOthers, QFile::Permissions{});
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/_.dll")));
}

TEST_F(RuntimeFolder, ThatIsUnusableGivesWayToQtsPrivateFallbackAndNothingStaysThere)
{
    // Qt substitutes $TMPDIR/runtime-<user> for an unusable XDG_RUNTIME_DIR.
    const QString temp = scratch.base() + QStringLiteral("/tmp");
    ASSERT_TRUE(QDir().mkpath(temp));
    ExpectStarted(runIn(unusable(), temp));
    const QStringList fallbacks = FolderEntries(temp);
    ASSERT_EQ(fallbacks.size(), 1) << fallbacks.join(QLatin1Char(' ')).toStdString();
    const QString fallback = temp + QLatin1Char('/') + fallbacks.first();
    EXPECT_EQ(QFileInfo(fallback).permissions() & kOthers, QFile::Permissions{});
    EXPECT_FALSE(QFile::exists(fallback + QStringLiteral("/_.dll"))) << "the working copy stayed behind";
}

TEST_F(RuntimeFolder, ThatIsReadOnlyGivesTheStartUpMessage)
{
    // Root writes through a folder's permission bits; only a read-only mount
    // stops it.
    std::unique_ptr<TmpfsMount> mount;
    if (RunningAsRoot()) {
        mount = std::make_unique<TmpfsMount>(scratch.runtime(), QStringLiteral("size=1m,mode=0700"), true);
        if (!mount->mounted())
            GTEST_SKIP() << "no read-only folder for root: " << mount->refusal();
    } else {
        ASSERT_TRUE(QFile::setPermissions(scratch.runtime(), QFile::ReadOwner | QFile::ExeOwner));
    }
    ExpectFailedStartSeen(runIn(scratch.runtime()));
    EXPECT_FALSE(QFile::exists(scratch.workingCopy()));
    QFile::setPermissions(scratch.runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(RuntimeFolder, ThatIsFullGivesTheStartUpMessageAndKeepsNoPartialCopy)
{
    TmpfsMount mount(scratch.runtime(), QStringLiteral("size=256k,mode=0700"), false);
    if (!mount.mounted())
        GTEST_SKIP() << "no small file system to fill: " << mount.refusal();
    ASSERT_TRUE(FillUp(scratch.runtime()));
    ExpectFailedStartSeen(runIn(scratch.runtime()));
    EXPECT_FALSE(QFile::exists(scratch.workingCopy())) << "a partial copy stayed behind";
    EXPECT_TRUE(QFile::exists(scratch.runtime() + QStringLiteral("/filler")));
}

TEST_F(RuntimeFolder, WithRoomForPartOfTheCopyGivesTheStartUpMessageAndKeepsNoPartialCopy)
{
    // Half the database fits: the write falls short instead of failing at once.
    const QByteArray database = EmbeddedDatabase();
    ASSERT_FALSE(database.isEmpty());
    const QString size = QStringLiteral("size=%1k,mode=0700").arg(database.size() / 2 / 1024);
    TmpfsMount mount(scratch.runtime(), size, false);
    if (!mount.mounted())
        GTEST_SKIP() << "no small file system: " << mount.refusal();
    ExpectFailedStartSeen(runIn(scratch.runtime()));
    EXPECT_FALSE(QFile::exists(scratch.workingCopy())) << "a partial copy stayed behind";
}
