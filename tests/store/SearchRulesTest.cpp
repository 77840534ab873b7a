// The search's own rules over ICU: folding for comparison, surname readings
// with their exceptions, which terms count as pinyin, and where hits stand.

#include "store/SearchFolding.h"
#include "store/SearchHits.h"
#include "store/SurnameReading.h"

#include <gtest/gtest.h>

namespace {

QString Q(const char16_t* text)
{
    return QString::fromUtf16(text);
}

TEST(SearchFolding, TraditionalAndSimplifiedFoldAlike)
{
    const struct {
        const char16_t* traditional;
        const char16_t* simplified;
    } pairs[] = {
        {u"陳", u"陈"}, {u"張", u"张"}, {u"劉", u"刘"}, {u"歐陽", u"欧阳"}, {u"諸葛", u"诸葛"}, {u"HeLLo", u"hello"},
    };
    for (const auto& pair : pairs)
        EXPECT_EQ(FoldedForSearch(Q(pair.traditional)), FoldedForSearch(Q(pair.simplified)))
            << QString::fromUtf16(pair.traditional).toStdString();
    EXPECT_EQ(FoldedForSearch(Q(u"陈")), Q(u"陈")) << "simplified text stays as it is";
}

// Distinct words that the folding merges: accepted for finding.
TEST(SearchFolding, MergesTheNamedPairs)
{
    EXPECT_EQ(FoldedForSearch(Q(u"鍾")), FoldedForSearch(Q(u"鐘")));
    EXPECT_EQ(FoldedForSearch(Q(u"鍾")), Q(u"钟"));
    EXPECT_EQ(FoldedForSearch(Q(u"於")), FoldedForSearch(Q(u"于")));
    EXPECT_EQ(FoldedForSearch(Q(u"於")), Q(u"于"));
}

TEST(SurnameReading, ReadsTitlesAsSurnames)
{
    const struct {
        const char16_t* title;
        QStringList syllables;
    } cases[] = {
        // ICU's name readings
        {u"单", {"shan"}},
        {u"曾", {"zeng"}},
        {u"解", {"xie"}},
        {u"仇", {"qiu"}},
        {u"区", {"ou"}},
        {u"查", {"zha"}},
        {u"盖", {"ge"}},
        {u"乐", {"yue"}},
        {u"尉迟", {"yu", "chi"}},
        {u"万俟", {"mo", "qi"}},
        {u"诸葛", {"zhu", "ge"}},
        {u"吕", {"lv"}},
        {u"陳", {"chen"}},
        {u"歐陽", {"ou", "yang"}},
        // our own table, where ICU reads otherwise
        {u"朴", {"piao"}},
        {u"缪", {"miao"}},
        {u"覃", {"qin"}},
        {u"单于", {"chan", "yu"}},
        {u"樸", {"piao"}},
        {u"繆", {"miao"}},
        {u"單于", {"chan", "yu"}},
        {u"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SurnameSyllables(Q(c.title)), c.syllables) << QString::fromUtf16(c.title).toStdString();
}

TEST(SurnameReading, PrefixesNameEveryLeadingReading)
{
    EXPECT_EQ(ReadingPrefixes(Q(u"诸葛")), QStringLiteral("|zhu|zhuge|"));
    EXPECT_EQ(ReadingPrefixes(Q(u"王")), QStringLiteral("|wang|"));
    EXPECT_EQ(ReadingPrefixes(QString()), QString());
}

TEST(SurnameReading, PinyinKeysOfTypedTerms)
{
    const struct {
        const char16_t* term;
        const char* key;  // nullptr: not a pinyin term
    } cases[] = {
        {u"wang", "wang"}, {u"Wáng", "wang"},      {u"wang2", "wang"},  {u"ZHUGE", "zhuge"}, {u"zhu1ge3", "zhuge"},
        {u"lü", "lv"},     {u"lv", "lv"},          {u"lu:", "lv"},      {u"LǙ", "lv"},       {u"lu", "lu"},
        {u"王", nullptr},  {u"wang王", nullptr},   {u"2wang", nullptr}, {u"wang6", nullptr}, {u"x_y", nullptr},
        {u"", nullptr},    {u"ｗａｎｇ", nullptr}, {u"a:", nullptr},
    };
    for (const auto& c : cases) {
        const QString key = PinyinKey(Q(c.term));
        SCOPED_TRACE(QString::fromUtf16(c.term).toStdString());
        if (c.key)
            EXPECT_EQ(key, QString::fromLatin1(c.key));
        else
            EXPECT_TRUE(key.isNull()) << key.toStdString();
    }
}

TEST(SearchHits, FindsTheTermAsTheSearchDoes)
{
    const struct {
        const char16_t* text;
        const char16_t* term;
        QList<TextRun> hits;
        const char* why;
    } cases[] = {
        {u"陈氏，陳姓", u"陈", {{0, 1}, {3, 1}}, "both forms of the character"},
        {u"陈氏，陳姓", u"陳", {{0, 1}, {3, 1}}, "the traditional term too"},
        {u"Sample sample", u"SAMPLE", {{0, 6}, {7, 6}}, "without regard to case"},
        {u"aaaa", u"aa", {{0, 2}, {2, 2}}, "left to right, not overlapping"},
        {u"满100%返", u"0%返", {{3, 3}}, "wildcards as themselves"},
        {u"ÉCLAT éclat", u"éclat", {{0, 5}, {6, 5}}, "accented letters too"},
        {u"𠀀陈𠀀陈", u"陈", {{2, 1}, {5, 1}}, "characters beyond the BMP"},
        {u"陈氏", u"", {}, "no term, no hits"},
        {u"陈氏", u"chen", {}, "no pinyin in the text"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SearchHits(Q(c.text), Q(c.term)), c.hits) << c.why;
}

}  // namespace
