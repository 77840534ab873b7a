// DateTime values as the provider hands them to SQLite.

#include <gtest/gtest.h>

#include <cmath>

#include "jet/JetDateTime.h"

namespace {

constexpr double kMsPerDay = 86400000.0;

TEST(JetDateTime, TextRoundsToTheNearestMillisecondOnBothSidesOfTheEpoch)
{
    const struct {
        double days;
        const char* text;
    } cases[] = {
        {0.0, "1899-12-30 00:00:00"},
        {1.5, "1899-12-31 12:00:00"},
        {-1.5, "1899-12-29 12:00:00"},  // the day counts back, its time forward
        // 11:59:59.9991: nearest millisecond still before noon, on either side.
        {1 + 43199999.1 / kMsPerDay, "1899-12-31 11:59:59"},
        {-(1 + 43199999.1 / kMsPerDay), "1899-12-29 11:59:59"},
        // 11:59:59.9996 rounds up to noon, on either side.
        {1 + 43199999.6 / kMsPerDay, "1899-12-31 12:00:00"},
        {-(1 + 43199999.6 / kMsPerDay), "1899-12-29 12:00:00"},
        {-657434.0, "0100-01-01 00:00:00"},
        {2958465.0, "9999-12-31 00:00:00"},
        {2958466.0, ""},
        {-657435.0, ""},
        {std::nan(""), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        EXPECT_EQ(JetDateTimeText(c.days).toStdString(), c.text);
    }
}

}  // namespace
