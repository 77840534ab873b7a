// Start-up and close of the main window: the working copy's life, the list
// it loads, and the one message of a failed start.

#include "AppTestSupport.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QProcess>
#include <QTest>
#include <QWindow>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

QString StatusLine(const TForm1& form)
{
    return form.StatusBar1->Panel(0).Text();
}

// What a failed start leaves behind: exactly one message, since the whole list is compared, and a
// window that has its caption but no rows and no count in the status line.
void ExpectFailedStart(const TForm1& form, const QStringList& texts)
{
    EXPECT_EQ(texts, QStringList{kFailedStart});
    EXPECT_EQ(form.Caption(), QStringLiteral("Kelvaro 1.2.20130119"));
    EXPECT_EQ(form.DBGrid1->model()->rowCount(), 0);
    EXPECT_EQ(StatusLine(form), QString());
}

// Makes a folder refuse new entries, even for root, for as long as it lives.
class ImmutableFolder {
public:
    explicit ImmutableFolder(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY))
    {
        int flags = 0;
        // The folder's present flags are read first and written back with one added, so the others
        // stay. set_ turns true only if the system accepted the change; without the rights or the
        // file system's support it stays false and the test skips.
        if (fd_ >= 0 && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            set_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
        }
    }
    // Takes the flag off again, and only if it was set here. This has to happen before the
    // fixture's temporary folder is removed, as an immutable folder cannot be deleted; a local
    // variable of the test goes before the fixture does, so the order holds.
    ~ImmutableFolder()
    {
        int flags = 0;
        if (set_ && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd_, FS_IOC_SETFLAGS, &flags);
        }
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same descriptor a second time.
    ImmutableFolder(const ImmutableFolder&) = delete;
    ImmutableFolder& operator=(const ImmutableFolder&) = delete;
    bool active() const { return set_; }

private:
    int fd_;
    bool set_ = false;
};

}  // namespace

using StartUp = AppTest;

TEST_F(StartUp, ListsEveryTitleInOneColumnAndCountsThem)
{
    auto form = StartForm();
    const int rows = KELVARO_EMBEDDED_ROWS;
    ASSERT_GT(rows, 0) << "no database is embedded";
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(form->Caption(), QStringLiteral("Kelvaro 1.2.20130119"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Kelvaro 1.2.20130119"));
    EXPECT_EQ(form->DBGrid1->model()->rowCount(), rows);
    // One column for each field of the query; only the title's is shown.
    ASSERT_EQ(form->DBGrid1->ColumnCount(), 3);
    EXPECT_FALSE(form->DBGrid1->Columns(0).Visible());
    EXPECT_TRUE(form->DBGrid1->Columns(1).Visible());
    EXPECT_FALSE(form->DBGrid1->Columns(2).Visible());
    EXPECT_EQ(form->DBGrid1->Columns(1).Width(), 300);
    EXPECT_EQ(form->DBGrid1->Columns(1).FieldName(), QStringLiteral("标题"));
    EXPECT_EQ(StatusLine(*form), QStringLiteral("共%1条信息").arg(rows));
    // RecNo counts from 1 and CurrentRow from 0, so both name the first record.
    EXPECT_EQ(form->ADOQuery1->RecNo(), 1);
    EXPECT_EQ(form->DBGrid1->CurrentRow(), 0);
    EXPECT_EQ(form->ADOQuery1->SQL().Text(), QStringLiteral("Select 编号,标题,内容 from data"));
}

TEST_F(StartUp, WorkingCopyIsTheResourceWhileRunningAndGoesWithTheCloseButton)
{
    auto form = StartForm();
    const QByteArray resource = EmbeddedDatabase();
    // A failed read gives empty bytes on either side, and two empty results would compare equal
    // below.
    ASSERT_FALSE(resource.isEmpty());
    EXPECT_EQ(ReadFile(runtime.workingCopy()), resource);
    QTest::mouseClick(form->Button_Close, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->ADOConnection1->Connected());
    EXPECT_FALSE(Exists(runtime.workingCopy()));
    EXPECT_TRUE(messageTexts().isEmpty());
}

TEST_F(StartUp, ClosingTheWindowItselfDeletesTheWorkingCopy)
{
    auto form = StartForm();
    ASSERT_TRUE(Exists(runtime.workingCopy()));
    // This asks the platform window to close, so the close event comes from Qt and neither
    // Button_Close nor the form's Close() is called by the test.
    form->windowHandle()->close();  // what the title-bar button and Alt+F4 ask for
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(Exists(runtime.workingCopy()));
}

TEST_F(StartUp, ReplacesAStaleWorkingCopy)
{
    QFile stale(runtime.workingCopy());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("left over by a run that was killed");
    stale.close();
    auto form = StartForm();
    EXPECT_TRUE(messageTexts().isEmpty());
    EXPECT_EQ(ReadFile(runtime.workingCopy()), EmbeddedDatabase());
}

TEST_F(StartUp, RemovesADirectoryLinkAndWritesTheFile)
{
    QTemporaryDir elsewhere;
    // The link bears the working copy's name and leads to a directory, so writing through it could
    // not give a file.
    ASSERT_TRUE(QFile::link(elsewhere.path(), runtime.workingCopy()));
    auto form = StartForm();
    EXPECT_TRUE(messageTexts().isEmpty());
    EXPECT_FALSE(QFileInfo(runtime.workingCopy()).isSymLink());
    EXPECT_EQ(ReadFile(runtime.workingCopy()), EmbeddedDatabase());
    // Only the link may go; the folder it pointed to has to survive.
    EXPECT_TRUE(QDir(elsewhere.path()).exists());
}

TEST_F(StartUp, ARealDirectoryInTheWayFailsTheStart)
{
    ASSERT_TRUE(QDir().mkdir(runtime.workingCopy()));
    auto form = StartForm();
    ExpectFailedStart(*form, messageTexts());
    EXPECT_EQ(ShownMessages().front().caption, QStringLiteral("Kelvaro V1.0"));
    // Unlike a link, a real directory is left where it is, and the start fails instead.
    EXPECT_TRUE(QFileInfo(runtime.workingCopy()).isDir());
}

TEST_F(StartUp, AnUnwritableFolderGivesTheMessageOnceAndAnEmptyWindow)
{
    ImmutableFolder locked(runtime.path());
    // Without the flag the folder would take the file and the start would succeed, so there is
    // nothing to test.
    if (!locked.active())
        GTEST_SKIP() << "making a folder immutable needs root on a file system that supports it";
    auto form = StartForm();
    ExpectFailedStart(*form, messageTexts());
    EXPECT_EQ(ShownMessages().front().caption, QStringLiteral("Kelvaro V1.0"));
    EXPECT_FALSE(Exists(runtime.workingCopy()));
}

TEST_F(StartUp, ASecondRunningCopyFailsAtTheWriteAndLeavesTheFirstAlone)
{
    auto first = StartForm();
    const QByteArray resource = EmbeddedDatabase();
    ASSERT_EQ(ReadFile(runtime.workingCopy()), resource);

    // The second copy is a process of its own with the same runtime folder, so both aim at the
    // same working copy.
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(KELVARO_SECOND_COPY));
    ASSERT_TRUE(second.waitForFinished(60000));
    const QString report = QString::fromUtf8(second.readAllStandardOutput());
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    // The whole output is compared: one message, no rows, and a close that ran to its end.
    EXPECT_EQ(report, QStringLiteral("message: %1\nrows: 0\nclosed\n").arg(kFailedStart));

    // The second copy has closed by now, and its close must not have deleted or changed the file
    // the first one uses.
    EXPECT_EQ(ReadFile(runtime.workingCopy()), resource);
    // A refresh shows that the first copy can still query its database.
    first->Button_Refresh->Click();
    EXPECT_EQ(first->DBGrid1->model()->rowCount(), KELVARO_EMBEDDED_ROWS);
    first->Close();
    EXPECT_FALSE(Exists(runtime.workingCopy()));
    EXPECT_TRUE(messageTexts().isEmpty());
}

TEST_F(StartUp, ARefreshThatCannotOpenShowsTheErrorAndKeepsTheStatusLine)
{
    auto form = StartForm();
    const QString before = StatusLine(*form);
    // The connection is closed before the file is removed: on Linux an open file stays readable
    // after its name is gone, and the refresh could still succeed. Now it has to open the file
    // anew and finds none.
    form->ADOConnection1->Close();
    ASSERT_TRUE(QFile::remove(runtime.workingCopy()));
    QTest::mouseClick(form->Button_Refresh, Qt::LeftButton);
    // The checks below read the first message, which an empty list does not have.
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages().front().caption, QStringLiteral("Kelvaro V1.0"));
    EXPECT_FALSE(ShownMessages().front().text.isEmpty());
    EXPECT_NE(ShownMessages().front().text, kFailedStart);
    EXPECT_FALSE(form->ADOQuery1->Active());
    EXPECT_EQ(form->DBGrid1->model()->rowCount(), 0);
    // The count from the last good load stays, though the list is now empty.
    EXPECT_EQ(StatusLine(*form), before);
}
