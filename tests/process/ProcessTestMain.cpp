// Tests that start the built program as its own process.

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

// A program built without the hooks cannot be watched from outside.
class RequireHooks : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (!KELVARO_PROGRAM_HAS_HOOKS)
            GTEST_SKIP() << "the program was built without KELVARO_TEST_HOOKS (the sanitizer test build has them)";
    }
};

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication application(argc, argv);
    ::testing::AddGlobalTestEnvironment(new RequireHooks);
    return RUN_ALL_TESTS();
}
