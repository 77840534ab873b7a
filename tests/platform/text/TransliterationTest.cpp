// Simplified forms and name readings, as the search's folding and pinyin
// keys take them: Han characters change, everything else comes through.
#include "text/Transliteration.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Two table-driven tests share this row type: each runs one function over its rows and compares
// the whole resulting string. The checks do not stop a test at a failing row, so the rows after it
// still run, and the row's name tells which one failed.
struct Case {
    const char* name;
    QString text;
    QString expected;
};

TEST(Transliteration, ToSimplifiedChangesTraditionalCharactersOnly)
{
    const Case cases[] = {
        {"traditional surname", QStringLiteral("陳"), QStringLiteral("陈")},
        {"traditional compound surname", QStringLiteral("歐陽"), QStringLiteral("欧阳")},
        {"already simplified", QStringLiteral("欧阳"), QStringLiteral("欧阳")},
        {"Latin, digits and marks between", QStringLiteral("a陳1，b"), QStringLiteral("a陈1，b")},
        {"empty", QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToSimplified(c.text), c.expected) << c.name;
}

TEST(Transliteration, NameReadingReadsHanAsSurnamesWithTones)
{
    // 单 is the telling row: its common reading is dān, and only as a surname is it shàn. Two Han
    // characters give two syllables with one space between.
    const Case cases[] = {
        {"one syllable", QStringLiteral("王"), QStringLiteral("wáng")},
        {"read as a surname", QStringLiteral("单"), QStringLiteral("shàn")},
        {"syllables apart", QStringLiteral("欧阳"), QStringLiteral("ōu yáng")},
        {"not Han", QStringLiteral("ab1"), QStringLiteral("ab1")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameReading(c.text), c.expected) << c.name;
}

}  // namespace
