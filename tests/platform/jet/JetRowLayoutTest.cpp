// A row's own layout against its table's: the row of the records table as
// the writer lays it out (number, title, memo), and each kind of damage to it
// that would otherwise read as other values.

#include "jet/JetRowLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Column 0 a 4-byte number; columns 1 and 2 variable.
const JetRowShape kRecords{3, true, {{0, 6}}};

// 3 columns | 编号 10 | title "欧阳" | a 12-byte memo header | end of data 22 |
// offsets 10 (memo), 6 (title) | 2 variable columns | null mask.
std::vector<unsigned char> SoundRow()
{
    return {0x03, 0x00, 0x0a, 0x00, 0x00, 0x00, 0x27, 0x6b, 0x33, 0x96, 0x80, 0x57, 0x00, 0x00, 0x00, 0x09,
            0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x16, 0x00, 0x0a, 0x00, 0x06, 0x00, 0x02, 0x00, 0x07};
}

struct Damage {
    const char* name;
    std::size_t at;
    unsigned char byte;
    const char* problem;
};

class RowLayout : public ::testing::TestWithParam<Damage> {};

TEST(RowLayoutSound, RowsAsWrittenPass)
{
    const std::vector<unsigned char> row = SoundRow();
    EXPECT_EQ(JetRowLayoutProblem(row.data(), row.size(), kRecords), "");
    // A row written before its table had a third column counts two.
    std::vector<unsigned char> older = {0x02, 0x00, 0x0a, 0x00, 0x00, 0x00, 0x27, 0x6b,
                                        0x08, 0x00, 0x06, 0x00, 0x01, 0x00, 0x03};
    EXPECT_EQ(JetRowLayoutProblem(older.data(), older.size(), kRecords), "");
    // A table without variable columns has no offsets.
    const std::vector<unsigned char> fixedOnly = {0x01, 0x00, 0x0a, 0x00, 0x00, 0x00, 0x01};
    EXPECT_EQ(JetRowLayoutProblem(fixedOnly.data(), fixedOnly.size(), JetRowShape{1, false, {{0, 6}}}), "");
    EXPECT_EQ(JetRowLayoutProblem(fixedOnly.data(), 4, JetRowShape{1, false, {{0, 6}}}),
              "row too short for its fixed columns");
}

TEST_P(RowLayout, IsRefusedWithTheDamageNamed)
{
    const Damage& damage = GetParam();
    std::vector<unsigned char> row = SoundRow();
    row[damage.at] = damage.byte;
    EXPECT_EQ(JetRowLayoutProblem(row.data(), row.size(), kRecords), damage.problem);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, RowLayout,
    ::testing::Values(
        Damage{"ColumnCountPastTheTables", 1, 0x08, "row counts 2051 columns, its table at most 3"},
        Damage{"NoColumns", 0, 0x00, "row counts 0 columns, its table at most 3"},
        Damage{"VariableCountPastTheColumns", 28, 0x05, "row counts 5 variable columns of 3"},
        Damage{"OffsetIntoTheFixedColumns", 26, 0x04, "variable column 0's offset 4 out of order or outside the row"},
        Damage{"OffsetsOutOfOrder", 24, 0x05, "variable column 1's offset 5 out of order or outside the row"},
        Damage{"DataEndingInsideTheOffsets", 22, 0x1c,
               "variable column 2's offset 28 out of order or outside the row"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
