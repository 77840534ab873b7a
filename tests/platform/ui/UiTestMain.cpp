// Runs the widget tests of the platform layer on Qt's offscreen platform, with
// the message box replaced by a recorder. The application object is given Qt's
// own command-line options, which it must not act on (ApplicationTest.cpp).

#include "UiTestSupport.h"
#include "ui/Forms.h"

#include <gtest/gtest.h>

#include <array>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static char reverse[] = "-reverse";
    static char platform[] = "-platform";
    static char minimal[] = "minimal";
    std::array<char*, 5> qtOptions = {argv[0], reverse, platform, minimal, nullptr};
    TApplication application(static_cast<int>(qtOptions.size()) - 1, qtOptions.data());
    Application->Title = QStringLiteral("Kelvaro V1.0");
    RecordMessageBoxes();
    return RUN_ALL_TESTS();
}
