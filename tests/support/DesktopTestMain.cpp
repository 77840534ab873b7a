/*
 * Runs the tests inside a GoogleTest environment that owns one PrivateDesktop. SetUp starts it,
 * points this process's environment variables at it and then connects, since the connection is
 * found through them. TearDown disconnects before the desktop goes. Listing tests starts no
 * desktop.
 */
#include "DesktopTestMain.h"

#include "Atspi.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<PrivateDesktop>& Desktop()
{
    static std::unique_ptr<PrivateDesktop> desktop;
    return desktop;
}

class DesktopEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        Desktop() = std::make_unique<PrivateDesktop>();
        ASSERT_TRUE(Desktop()->running()) << Desktop()->refusal().toStdString();
        // This process reads the desktop as a screen reader on it would.
        ::setenv("DISPLAY", Desktop()->display().toUtf8().constData(), 1);
        ::setenv("DBUS_SESSION_BUS_ADDRESS", Desktop()->busAddress().toUtf8().constData(), 1);
        ::unsetenv("AT_SPI_BUS_ADDRESS");
        connected_ = ConnectToAccessibilityBus();
        ASSERT_TRUE(connected_) << "no accessibility bus on the private session bus";
    }
    void TearDown() override
    {
        if (connected_)
            DisconnectFromAccessibilityBus();
        Desktop().reset();
    }

private:
    bool connected_ = false;
};

}  // namespace

// Valid from SetUp until TearDown; outside that time the pointer is null and must not be
// dereferenced.
const PrivateDesktop& TestDesktop()
{
    return *Desktop();
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication application(argc, argv);
    if (!::testing::GTEST_FLAG(list_tests))
        ::testing::AddGlobalTestEnvironment(new DesktopEnvironment);
    return RUN_ALL_TESTS();
}
