// Runs the main-window tests on Qt's offscreen platform, with the message box
// replaced by a recorder and the application title the program sets.
// KELVARO_TEST_PLATFORM names another platform (the Wayland test runs the
// layout table under a real compositor).

#include "AppTestSupport.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    const QByteArray platform = qgetenv("KELVARO_TEST_PLATFORM");
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
    // The records as stored, whatever the locale of the one who runs them:
    // a test that wants another script chooses it.
    for (const char* locale : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        qunsetenv(locale);
    QTemporaryDir runtime;  // each test points XDG_RUNTIME_DIR at one of its own
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    TApplication application(argc, argv);
    Application->Title = QStringLiteral("Kelvaro V1.0");
    RecordMessageBoxes();
    return RUN_ALL_TESTS();
}
