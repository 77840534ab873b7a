// The application object reads no command line: the options Qt would act on
// (UiTestMain.cpp passes "-reverse -platform minimal") change nothing, and the
// platform comes from QT_QPA_PLATFORM.

#include "ui/Forms.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

TEST(Application, ActsOnNoCommandLineOption)
{
    EXPECT_EQ(QCoreApplication::arguments().size(), 1) << "the program's name alone";
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight) << "-reverse";
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen")) << "-platform";
    TForm form;
    EXPECT_EQ(form.layoutDirection(), Qt::LeftToRight);
}

}  // namespace
