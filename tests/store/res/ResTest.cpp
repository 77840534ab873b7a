/*
 * Checks how the embedded database is put on disk as a working copy and how an old copy is taken
 * away. The fixture gives each test a new temporary folder and the bytes the file must end up
 * with. Most tests put an obstacle at the target path, such as a link, a directory or a locked
 * file, then run the extraction alone or the start-up pair, and look at the exception, the last
 * error and what is left on disk. The order in that pair matters: the extraction refuses a link,
 * so the delete has to come first.
 */
#include "store/res.h"

#include "WriteCounter.h"
#include "support/LockHolder.h"
#include "support/QtPrinters.h"
#include "system/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The test build links tests/fixtures/jet/testAccess2_2000.mdb as ":/MDB/_".
QByteArray resourceBytes()
{
    // A source that cannot be opened gives empty bytes, which SetUp turns into a failure;
    // otherwise the tests could compare empty with empty.
    QFile file(QStringLiteral(KELVARO_TEST_RESOURCE_SOURCE));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A fatal failure in SetUp keeps the test body from running, so the tests may rely on the folder
// and on non-empty expected bytes.
class WorkingCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        expected_ = resourceBytes();
        ASSERT_FALSE(expected_.isEmpty());
    }

    QString path(const QString& name = QStringLiteral("_.dll")) const { return folder_.filePath(name); }

    QByteArray read(const QString& name = QStringLiteral("_.dll")) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Opening for writing truncates an older file, and the file is closed on return, so the
    // content is on disk for the next step. A failed ASSERT here leaves only this helper, not the
    // calling test.
    void write(const QString& name, const QByteArray& content) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // The start-up pair: the delete rule, then a fresh copy.
    void startUp() const
    {
        DeleteWorkingCopy(path());
        ExtractResourceToFile(QStringLiteral("_"), QStringLiteral("mdb"), path());
    }

    QTemporaryDir folder_;
    QByteArray expected_;
};

TEST_F(WorkingCopyTest, WritesTheResourceInOneWrite)
{
    // Counting covers the extraction alone, so that writes made by the checks below are not
    // included.
    WriteCounter::Start();
    // The type is given in upper case here and in lower case elsewhere; both find the resource.
    ExtractResourceToFile(QStringLiteral("_"), QStringLiteral("MDB"), path());
    const std::vector<std::size_t> writes = WriteCounter::Stop();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes.front(), static_cast<std::size_t>(expected_.size()));
    EXPECT_EQ(read(), expected_);
    // Neither the group nor others may read the copy.
    EXPECT_EQ(QFile::permissions(path()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
}

TEST_F(WorkingCopyTest, ReplacesAStaleFileWhateverItHolds)
{
    // The old file is 5000 bytes longer than the resource, so a write without truncation would
    // leave a tail of x. The short file further down goes through the delete as well.
    write(QStringLiteral("_.dll"), QByteArray(static_cast<qsizetype>(expected_.size()) + 5000, 'x'));
    ExtractResourceToFile(QStringLiteral("_"), QStringLiteral("mdb"), path());
    EXPECT_EQ(read(), expected_);
    write(QStringLiteral("_.dll"), "short");
    startUp();
    EXPECT_EQ(read(), expected_);
}

TEST_F(WorkingCopyTest, DirectoryLinkIsRemovedAndTheFileWritten)
{
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("elsewhere")));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("elsewhere")), path()));
    startUp();
    EXPECT_EQ(read(), expected_);
    EXPECT_TRUE(QDir(path(QStringLiteral("elsewhere"))).isEmpty()) << "the link's target is untouched";
}

TEST_F(WorkingCopyTest, LinksAreNeverFollowed)
{
    write(QStringLiteral("victim"), "keep me");
    ASSERT_TRUE(QFile::link(path(QStringLiteral("victim")), path()));
    // Without the delete first, a link at the path makes the extraction throw before it changes
    // the target.
    EXPECT_THROW(ExtractResourceToFile(QStringLiteral("_"), QStringLiteral("mdb"), path()), EFCreateError);
    EXPECT_EQ(read(QStringLiteral("victim")), "keep me");

    startUp();  // the delete rule takes the link away, not its target
    EXPECT_EQ(read(QStringLiteral("victim")), "keep me");
    EXPECT_EQ(read(), expected_);
}

TEST_F(WorkingCopyTest, RealDirectoryMakesTheWriteFail)
{
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("_.dll")));
    // The delete leaves a real directory alone, so it is the extraction that meets it and throws.
    EXPECT_THROW(startUp(), EFCreateError);
    EXPECT_EQ(GetFileAttributes(path()), FILE_ATTRIBUTE_DIRECTORY) << "a real directory stays";
}

TEST_F(WorkingCopyTest, MissingFolderFails)
{
    const QString missing = path(QStringLiteral("no-such-folder/_.dll"));
    EXPECT_THROW(ExtractResourceToFile(QStringLiteral("_"), QStringLiteral("mdb"), missing), EFCreateError);
}

TEST_F(WorkingCopyTest, UnwritableFolderFails)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    // The folder can still be listed and entered, but no file can be created in it.
    ASSERT_TRUE(QFile::setPermissions(folder_.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    EXPECT_THROW(startUp(), EFCreateError);
    // The check above is an EXPECT, so the write permission comes back even when it fails, and the
    // folder's clean-up can remove what it holds.
    QFile::setPermissions(folder_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(WorkingCopyTest, ACopyHeldByAnotherProcessStaysAsItIs)
{
    startUp();
    {
        LockHolder firstCopy(path());
        ASSERT_TRUE(firstCopy.Locked());
        // Cleared first, so that the error read below can only come from the delete.
        SetLastError(0);
        DeleteWorkingCopy(path());
        EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION) << "the failed delete's error is kept";
        try {
            ExtractResourceToFile(QStringLiteral("_"), QStringLiteral("mdb"), path());
            ADD_FAILURE() << "the second copy's write must fail";
        } catch (const EFCreateError& error) {
            EXPECT_FALSE(QString::fromStdString(error.what()).isEmpty());
        }
        EXPECT_EQ(read(), expected_) << "the first copy's file is intact";
    }
    // The lock holder has gone out of scope, and the same delete now succeeds.
    DeleteWorkingCopy(path());
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(WorkingCopyTest, DeleteOfNothingIsSilent)
{
    SetLastError(0);
    DeleteWorkingCopy(path());
    // Silent means no exception: the last error still tells that there was no file.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ENOENT));
}

TEST_F(WorkingCopyTest, MissingResourceIsAnError)
{
    // First a known name with an unknown type, then an unknown name with a known type. Neither may
    // leave an empty file behind.
    EXPECT_THROW(ExtractResourceToFile(QStringLiteral("_"), QStringLiteral("exe"), path()), EResNotFound);
    EXPECT_THROW(ExtractResourceToFile(QStringLiteral("x"), QStringLiteral("mdb"), path()), EResNotFound);
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(WorkingCopyTest, ShortWriteIsAnError)
{
    // A file-size limit cuts the write short; tried in a child so the limit stays there.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, which runs no destructors; otherwise it would remove the
    // temporary folder that the parent still reads.
    if (child == 0) {
        // By default this signal ends the process at the limit; ignored, it lets the write itself
        // report the failure.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Exit code 0 means the expected exception, 1 none at all and 2 a different one.
        int code = 1;
        try {
            ExtractResourceToFile(QStringLiteral("_"), QStringLiteral("mdb"), path());
        } catch (const EWriteError&) {
            code = 0;
        } catch (...) {
            code = 2;
        }
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The resource is larger than the 4096 bytes allowed, so exactly that many arrive before the
    // failure.
    EXPECT_EQ(read().size(), 4096) << "the partly written file stays";
}

}  // namespace

TEST(WorkingCopyPath, IsTheFixedNameInTheFolderAndNeedsAFolder)
{
    EXPECT_EQ(WorkingCopyIn(QStringLiteral("/run/user/1000")), QStringLiteral("/run/user/1000/_.dll"));
    // An empty folder would otherwise join to "/_.dll".
    EXPECT_THROW(WorkingCopyIn(QString()), std::runtime_error) << "never the file-system root";
}
