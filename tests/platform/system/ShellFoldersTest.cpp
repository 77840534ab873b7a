/*
 * Checks which folder is given for CSIDL_WINDOWS while XDG_RUNTIME_DIR points at a temporary
 * folder. Only a folder private to its owner may be the answer, and other folder numbers give an
 * empty string.
 */
#include "system/ShellFolders.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Sets XDG_RUNTIME_DIR for one scope and puts the former state back. It is declared after the
// temporary folder, so the variable is restored before that folder is removed.
class RuntimeDir {
public:
    explicit RuntimeDir(const QByteArray& value)
    {
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        // Kept beside the value because a variable set to nothing and one not set at all both give
        // an empty array.
        hadOld_ = old != nullptr;
        // Copied before the variable changes, as the pointer from getenv may not outlive that.
        old_ = old ? QByteArray(old) : QByteArray();
        qputenv("XDG_RUNTIME_DIR", value);
    }
    ~RuntimeDir()
    {
        if (hadOld_)
            qputenv("XDG_RUNTIME_DIR", old_);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }
    RuntimeDir(const RuntimeDir&) = delete;
    RuntimeDir& operator=(const RuntimeDir&) = delete;

private:
    bool hadOld_ = false;
    QByteArray old_;
};

TEST(ShellFolders, WindowsFolderIsThePrivateRuntimeFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    RuntimeDir runtime(QFile::encodeName(dir.path() + QStringLiteral("/")));
    EXPECT_EQ(ShellFolderPath(CSIDL_WINDOWS), dir.path()) << "no trailing separator";
    EXPECT_EQ(ShellFolderPath(CSIDL_WINDOWS), dir.path()) << "asked anew, same answer";
}

TEST(ShellFolders, OtherFoldersAreNotSupported)
{
    QTemporaryDir dir;
    RuntimeDir runtime(QFile::encodeName(dir.path()));
    // The runtime folder is a usable one here, so the empty answers come from the folder number.
    for (int csidl : {0, 5, 35, 37, -1})
        EXPECT_TRUE(ShellFolderPath(csidl).isEmpty()) << csidl;
}

TEST(ShellFolders, AFolderOthersCanEnterIsNeverTheAnswer)
{
    QTemporaryDir dir;
    // Others may list and enter the folder, which is enough to rule it out even without write
    // access.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                      | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                      | QFileDevice::ExeOther));
    RuntimeDir runtime(QFile::encodeName(dir.path()));
    // Qt may fall back to a private folder of its own; either that or nothing.
    const QString answer = ShellFolderPath(CSIDL_WINDOWS);
    EXPECT_NE(answer, dir.path());
    if (!answer.isEmpty()) {
        const QFileDevice::Permissions others = QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther
                                                | QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                                | QFileDevice::ExeGroup;
        // The mask keeps the six group and other bits, so a single one of them fails the test.
        EXPECT_EQ(QFile::permissions(answer) & others, QFileDevice::Permissions()) << answer.toStdString();
    }
}

}  // namespace
