/*
 * Puts a fixture database under the running main window, finds and clicks its records, and stands
 * in for the clipboard and the browser. A test calls StartFormOn first; the row helpers then read
 * the form's query, so a row number holds only until the list changes. Each fake installs
 * functions that point back to itself and takes them out when destroyed.
 */
#include "HandlerTestSupport.h"

#include "system/WrittenCopies.h"
#include "ui/Clipbrd.h"
#include "ui/ShellApi.h"

#include <QFile>
#include <QTest>

std::unique_ptr<TForm1> StartFormOn(const QString& mdb)
{
    std::unique_ptr<TForm1> form = StartForm();
    // Cuts the file's path out of the connection string: what follows "Data Source=" up to the
    // next semicolon.
    const QString workingCopy = form->ADOConnection1->ConnectionString()
                                    .section(QStringLiteral("Data Source="), 1)
                                    .section(QLatin1Char(';'), 0, 0);
    // The connection must let go of the file first, and QFile::copy never overwrites, so the old
    // copy is removed before.
    form->ADOConnection1->Close();
    EXPECT_TRUE(QFile::remove(workingCopy)) << workingCopy.toStdString();
    EXPECT_TRUE(QFile::copy(mdb, workingCopy)) << mdb.toStdString();
    // The program's own copy replaced on purpose: not a change from outside.
    ForgetWrittenCopy(workingCopy);
    form->Button_Refresh->Click();
    return form;
}

QList<int> ListedIds(TForm1& form)
{
    QList<int> ids;
    for (int row = 0; row < form.ADOQuery1->RecordCount(); ++row)
        ids << form.ADOQuery1->ValueAsString(row, 0).toInt();
    return ids;
}

int RowOf(TForm1& form, int id)
{
    const int row = static_cast<int>(ListedIds(form).indexOf(id));
    EXPECT_GE(row, 0) << "record " << id << " is not listed";
    return row;
}

void ClickRow(TForm1& form, int row)
{
    TDBGrid* grid = form.DBGrid1;
    const QModelIndex cell = grid->model()->index(row, 1);
    // A row scrolled out of view has no usable rectangle to click.
    grid->scrollTo(cell);
    const QRect rect = grid->visualRect(cell);
    // The title column is wider than the grid: click inside what shows of it.
    const QPoint point(rect.left() + 10, rect.center().y());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, point);
}

FakeClipboard::FakeClipboard(QString initial, bool refuses) : text_(std::move(initial)), refuses_(refuses)
{
    TClipboard fake;
    fake.SetText = [this](const QString& text) {
        if (!refuses_)
            text_ = text;
    };
    fake.AsText = [this] { return text_; };
    SetClipboard(std::move(fake));
}

FakeClipboard::~FakeClipboard()
{
    SetClipboard({});
}

UrlRecorder::UrlRecorder()
{
    SetUrlOpener([this](const QUrl& url) {
        urls_ << url;
        return true;
    });
}

UrlRecorder::~UrlRecorder()
{
    SetUrlOpener({});
}
