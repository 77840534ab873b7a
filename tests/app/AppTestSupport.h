#pragma once
// Shared pieces of the main-window tests: a private runtime folder per test,
// the main window started as the program starts it; the message boxes a test
// raised and input as Qt delivers it come from UiTestSupport.h.

#include "UiTestSupport.h"
#include "Unit1.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

inline const QString kFailedStart = QStringLiteral("程序发生未知错误,请联系客服！");

// Points XDG_RUNTIME_DIR at a fresh private folder for the test's life.
class RuntimeFolder {
public:
    RuntimeFolder();
    ~RuntimeFolder();
    QString path() const { return dir_.path(); }
    QString workingCopy() const { return dir_.path() + QStringLiteral("/_.dll"); }

private:
    QTemporaryDir dir_;
    QByteArray previous_;
};

// The embedded database's bytes, as linked.
QByteArray EmbeddedDatabase();
QByteArray ReadFile(const QString& path);
bool Exists(const QString& path);

// Creates the main window as the program entry does, runs its creation event
// and shows it.
std::unique_ptr<TForm1> StartForm();

class AppTest : public ::testing::Test {
protected:
    void SetUp() override { ShownMessages().clear(); }
    QStringList messageTexts() const { return ShownMessageTexts(); }
    RuntimeFolder runtime;
};
