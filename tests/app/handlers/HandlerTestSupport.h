#pragma once
// The main window over a small fixture database, and the fakes the handler
// tests put in place of the clipboard and the browser.

#include "AppTestSupport.h"

#include <QList>
#include <QString>
#include <QUrl>

// Starts the main window as the program does, then swaps the working copy for
// the fixture: the connection lets the file go, the fixture is copied over it
// and the list is refreshed from it, as a click on "刷新" does.
std::unique_ptr<TForm1> StartFormOn(const QString& mdb);

// The record numbers the list holds, in list order.
QList<int> ListedIds(TForm1& form);
// The list row of record id; fails the test when it is not listed.
int RowOf(TForm1& form, int id);
// A left click on the title cell of a list row, as the user makes it.
void ClickRow(TForm1& form, int row);

// A clipboard that keeps its text in the test; refusing, it keeps what it had.
class FakeClipboard {
public:
    explicit FakeClipboard(QString initial = {}, bool refuses = false);
    ~FakeClipboard();
    FakeClipboard(const FakeClipboard&) = delete;
    FakeClipboard& operator=(const FakeClipboard&) = delete;
    const QString& text() const { return text_; }

private:
    QString text_;
    bool refuses_;
};

// Records every address handed to the browser instead of opening it.
class UrlRecorder {
public:
    UrlRecorder();
    ~UrlRecorder();
    UrlRecorder(const UrlRecorder&) = delete;
    UrlRecorder& operator=(const UrlRecorder&) = delete;
    const QList<QUrl>& urls() const { return urls_; }

private:
    QList<QUrl> urls_;
};
