// The shown text and the search pattern: the rules about records, below the window.

#include "store/ShownText.h"
#include "store/SearchText.h"

#include "KelvaroSettings.h"
#include "store/Unit_DESCrypt.h"
#include "system/CodePage.h"

#include <gtest/gtest.h>

namespace {

// The text becomes ANSI bytes before it is enciphered under the content key and written as hex,
// the form ShownText takes.
QString Stored(const QString& plain)
{
    return QString::fromStdString(EncipherToHexText(AnsiFromText(plain), KelvaroSettings::ContentKey));
}

TEST(ShownText, DeciphersAndTakesOutExactBrTagsOnly)
{
    // The three "<br>" tags vanish with nothing in their place.
    EXPECT_EQ(ShownText(Stored(QStringLiteral("一<br>二<BR>三<br/>四<br><br>五"))),
              QStringLiteral("一二<BR>三<br/>四五"));
}

TEST(ShownText, ContentThatIsNoCipherTextShowsNothing)
{
    // One bad character, even the last of sixteen, empties the whole result.
    for (const char* stored : {"", "not hex at all", "0123456789ABCDEZ", "01 23"})
        EXPECT_TRUE(ShownText(QString::fromLatin1(stored)).isEmpty()) << stored;
}

TEST(SearchPattern, RemovesOnlySurnameCharAsteriskAndAsciiSpace)
{
    // The ideographic space and the tab stay.
    EXPECT_EQ(SearchTerm(QStringLiteral(" 王姓* 　\t李 ")), QStringLiteral("王　\t李"));
}

TEST(SearchPattern, EscapesLikeWildcardsAndTheEscapeCharacter)
{
    // The outer two percent signs stay bare, as the pattern's own wildcards.
    EXPECT_EQ(ContainingPattern(QStringLiteral("5%_\\x")), QStringLiteral("%5\\%\\_\\\\x%"));
    EXPECT_EQ(ContainingPattern(QString()), QStringLiteral("%%"));
}

}  // namespace
