// Settings compile to the very text they were given at configure time
// (tests/settings/CMakeLists.txt), whatever characters they hold.

#include "KelvaroSettings.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

TEST(SettingsHeader, KeepsQuotesBackslashesAndLineBreaksAsGiven)
{
    const std::pair<std::string_view, std::string_view> settings[] = {
        {KelvaroSettings::ContentKey, R"(6"1\4)"},
        {KelvaroSettings::SiteMain, R"(http://a.example/"q")"},
        {KelvaroSettings::SiteOfficial, R"(http://b.example\)"},
        {KelvaroSettings::SiteSister, R"(C:\new\"x"\\)"},
        {KelvaroSettings::ContactEmail, "two\nlines"},
        {KelvaroSettings::ChatGroup, R"(\x41\101??=)"},
    };
    for (const auto& [compiled, given] : settings)
        EXPECT_EQ(compiled, given);
}

}  // namespace
