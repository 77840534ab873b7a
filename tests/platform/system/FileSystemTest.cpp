/*
 * Checks Windows-style file calls against real files, directories and symbolic links in a
 * temporary folder. The fixture's helpers set up each case through Qt, so the calls under test are
 * judged against state they did not create. The first tests cover attributes and removal, the
 * later ones exclusive writing and shared locks. Many failing calls are followed at once by a look
 * at GetLastError, because the code is kept apart from the result and a later call may replace it.
 */
#include "system/FileSystem.h"
#include "support/LockHolder.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// googletest builds a new fixture for each test, so every test starts with an empty folder and can
// reuse names such as "file" and "dir".
class FileSystemTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }

    // The ASSERT inside leaves only this helper, not the test that called it. The file is closed,
    // and its content flushed, when the local QFile goes out of scope.
    void writeFile(const QString& name, const QByteArray& content) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Gives an empty array both for an empty file and for one that cannot be opened, so callers
    // compare with non-empty content.
    QByteArray readFile(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void makeDirectory(const QString& name) const { ASSERT_TRUE(QDir(dir_.path()).mkdir(name)); }

    // The target need not exist, which is how the tests make dangling links. Targets are passed as
    // full paths, since a relative one would be resolved from the link's own folder.
    void makeLink(const QString& target, const QString& name) const { ASSERT_TRUE(QFile::link(target, path(name))); }

    QTemporaryDir dir_;
};

TEST_F(FileSystemTest, AttributesTellFilesDirectoriesAndLinksApart)
{
    writeFile(QStringLiteral("file"), "x");
    makeDirectory(QStringLiteral("dir"));
    makeLink(path(QStringLiteral("dir")), QStringLiteral("dirlink"));
    makeLink(path(QStringLiteral("file")), QStringLiteral("filelink"));
    makeLink(path(QStringLiteral("nowhere")), QStringLiteral("dangling"));

    EXPECT_EQ(GetFileAttributes(path(QStringLiteral("file"))), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(GetFileAttributes(path(QStringLiteral("dir"))), FILE_ATTRIBUTE_DIRECTORY);
    // A link to a directory carries both bits, while a link to a file has the reparse bit alone,
    // without FILE_ATTRIBUTE_NORMAL.
    EXPECT_EQ(GetFileAttributes(path(QStringLiteral("dirlink"))),
              FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
    EXPECT_EQ(GetFileAttributes(path(QStringLiteral("filelink"))), FILE_ATTRIBUTE_REPARSE_POINT);
    // A dangling link still has attributes, the same as a file link, so this result does not tell
    // whether the target exists.
    EXPECT_EQ(GetFileAttributes(path(QStringLiteral("dangling"))), FILE_ATTRIBUTE_REPARSE_POINT);
    // Cleared first, so that the ENOENT below must come from this call and not from an earlier
    // one.
    SetLastError(0);
    EXPECT_EQ(GetFileAttributes(path(QStringLiteral("missing"))), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ENOENT));
}

TEST_F(FileSystemTest, DeleteFileRemovesFilesAndFileLinksOnly)
{
    writeFile(QStringLiteral("file"), "x");
    makeLink(path(QStringLiteral("file")), QStringLiteral("filelink"));
    makeDirectory(QStringLiteral("dir"));
    makeLink(path(QStringLiteral("dir")), QStringLiteral("dirlink"));

    // The link goes first, while its target is still there to show that only the link was removed.
    EXPECT_TRUE(DeleteFile(path(QStringLiteral("filelink"))));
    EXPECT_EQ(readFile(QStringLiteral("file")), "x") << "the link's target stays";
    EXPECT_TRUE(DeleteFile(path(QStringLiteral("file"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("file"))));

    EXPECT_FALSE(DeleteFile(path(QStringLiteral("dir"))));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(EISDIR));
    // A link to a directory is refused like the directory itself; RemoveDirectory is the call that
    // takes it.
    EXPECT_FALSE(DeleteFile(path(QStringLiteral("dirlink"))));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(EISDIR));
    EXPECT_FALSE(DeleteFile(path(QStringLiteral("missing"))));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ENOENT));
}

TEST_F(FileSystemTest, RemoveDirectoryRemovesTheLinkNotTheTarget)
{
    makeDirectory(QStringLiteral("dir"));
    writeFile(QStringLiteral("dir/inside"), "y");
    makeLink(path(QStringLiteral("dir")), QStringLiteral("dirlink"));
    writeFile(QStringLiteral("file"), "x");

    // The target is not empty at this point, so success is possible only if the link itself is
    // removed.
    EXPECT_TRUE(RemoveDirectory(path(QStringLiteral("dirlink"))));
    EXPECT_EQ(GetFileAttributes(path(QStringLiteral("dirlink"))), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(readFile(QStringLiteral("dir/inside")), "y");
    EXPECT_FALSE(RemoveDirectory(path(QStringLiteral("dir")))) << "not empty";
    EXPECT_FALSE(RemoveDirectory(path(QStringLiteral("file"))));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ENOTDIR));
    // Once its one entry is gone, the directory that was refused above can be removed.
    ASSERT_TRUE(DeleteFile(path(QStringLiteral("dir/inside"))));
    EXPECT_TRUE(RemoveDirectory(path(QStringLiteral("dir"))));
}

TEST_F(FileSystemTest, ExclusiveFileReplacesAFileButFollowsNoLink)
{
    // The old content is longer than the three bytes written: without truncation the file would
    // read "new content that is longer".
    writeFile(QStringLiteral("stale"), "old content that is longer");
    ExclusiveFile file;
    ASSERT_TRUE(file.Create(path(QStringLiteral("stale"))));
    EXPECT_EQ(file.Write("new", 3), 3);
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(readFile(QStringLiteral("stale")), "new");

    writeFile(QStringLiteral("target"), "keep");
    makeLink(path(QStringLiteral("target")), QStringLiteral("link"));
    makeLink(path(QStringLiteral("absent")), QStringLiteral("dangling"));
    makeDirectory(QStringLiteral("dir"));
    // Create refuses a link to an existing file, a link to nothing and a directory. Only a nonzero
    // error is required, not a particular code.
    for (const char* name : {"link", "dangling", "dir"}) {
        ExclusiveFile other;
        EXPECT_FALSE(other.Create(path(QLatin1String(name)))) << name;
        EXPECT_NE(GetLastError(), ERROR_SUCCESS);
    }
    EXPECT_EQ(readFile(QStringLiteral("target")), "keep");
    // Following the dangling link would have created its target.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("absent"))));
}

TEST_F(FileSystemTest, SharedLockKeepsWritersAndDeletersOut)
{
    writeFile(QStringLiteral("db"), "content");
    const QString db = path(QStringLiteral("db"));
    {
        // Both readers live in this block, so their locks are gone before the second half asks for
        // an exclusive one.
        SharedFileLock reader;
        ASSERT_TRUE(reader.Acquire(db));
        SharedFileLock secondReader;
        EXPECT_TRUE(secondReader.Acquire(db)) << "readers share";

        ExclusiveFile writer;
        EXPECT_FALSE(writer.Create(db));
        EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
        EXPECT_FALSE(DeleteFile(db));
        EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
        // Create must get its lock before it empties the file; in the other order a refused writer
        // would already have destroyed the content.
        EXPECT_EQ(readFile(QStringLiteral("db")), "content") << "not truncated";
    }
    ExclusiveFile writer;
    ASSERT_TRUE(writer.Create(db));
    SharedFileLock reader;
    EXPECT_FALSE(reader.Acquire(db)) << "no reader while somebody writes";
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    // Closing the writer ends its hold, so the deletion goes through even though the refused
    // reader is still in scope.
    writer.Close();
    EXPECT_TRUE(DeleteFile(db));
}

TEST_F(FileSystemTest, AnotherProcessHoldingTheLockBlocksWriteAndDelete)
{
    writeFile(QStringLiteral("db"), "first copy");
    const QString db = path(QStringLiteral("db"));
    {
        // Locked() is asserted first, since the refusals below mean nothing unless the lock is
        // really held. The end of the block destroys the holder and frees the file.
        LockHolder other(db);
        ASSERT_TRUE(other.Locked());
        ExclusiveFile writer;
        EXPECT_FALSE(writer.Create(db));
        EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
        EXPECT_FALSE(DeleteFile(db));
        EXPECT_EQ(readFile(QStringLiteral("db")), "first copy");
    }
    EXPECT_TRUE(DeleteFile(db)) << "released when the other process lets go";
}

}  // namespace
