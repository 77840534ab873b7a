// The order of a search's hits: the tier of each match, then the commoner
// surname, as a user who types a surname expects to see it first.

#include "store/SearchRank.h"
#include "store/SearchFolding.h"
#include "store/SearchKey.h"
#include "store/SurnameRanking.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

QString Q(const char16_t* text)
{
    return QString::fromUtf16(text);
}

const char* NameOf(SearchTier tier)
{
    switch (tier) {
    case SearchTier::TitleIsTermAsTyped:
        return "TitleIsTermAsTyped";
    case SearchTier::TitleIsTerm:
        return "TitleIsTerm";
    case SearchTier::TitleBeginsWithTermAsTyped:
        return "TitleBeginsWithTermAsTyped";
    case SearchTier::TitleBeginsWithTerm:
        return "TitleBeginsWithTerm";
    case SearchTier::TitleHoldsTerm:
        return "TitleHoldsTerm";
    case SearchTier::TitleReadsRarely:
        return "TitleReadsRarely";
    case SearchTier::TextHoldsTerm:
        return "TextHoldsTerm";
    }
    return "?";
}

TEST(SearchRank, TiersOfTitleMatches)
{
    const struct {
        const char16_t* title;
        const char16_t* term;
        SearchTier tier;
    } cases[] = {
        {u"於", u"於", SearchTier::TitleIsTermAsTyped},
        {u"于", u"於", SearchTier::TitleIsTerm},
        {u"陈氏", u"陈", SearchTier::TitleBeginsWithTermAsTyped},
        {u"陳氏", u"陈", SearchTier::TitleBeginsWithTerm},
        {u"老陈", u"陈", SearchTier::TitleHoldsTerm},
        {u"王", u"陈", SearchTier::TextHoldsTerm},
        // as the list shows a title: on one line, white space left out
        {u"上\r\n官", u"上官", SearchTier::TitleIsTermAsTyped},
        {u"欧\u3000阳", u"欧阳", SearchTier::TitleIsTermAsTyped},
        {u"诸\u3000葛", u"諸葛", SearchTier::TitleIsTerm},
        // readings: whole, first characters, cut short, historical only
        {u"陈", u"chen", SearchTier::TitleIsTerm},
        {u"欧阳", u"Ou-yang", SearchTier::TitleIsTerm},
        {u"欧阳", u"ou yang", SearchTier::TitleIsTerm},
        {u"陈氏", u"chen", SearchTier::TitleBeginsWithTerm},
        {u"成", u"chen", SearchTier::TitleHoldsTerm},
        {u"欧阳", u"ouya", SearchTier::TitleHoldsTerm},
        {u"欧阳", u"ouyan", SearchTier::TitleHoldsTerm},
        {u"方", u"wang", SearchTier::TitleReadsRarely},
        // scripts mixed, each character by itself or its readings
        {u"欧阳", u"欧yang", SearchTier::TitleIsTerm},
        {u"司马", u"司ma", SearchTier::TitleIsTerm},
        {u"欧阳", u"ou陽", SearchTier::TitleIsTerm},
        // a character's readings are its whole group's
        {u"萬俟", u"moqi", SearchTier::TitleReadsRarely},
        {u"贲", u"fei", SearchTier::TitleReadsRarely},
        {u"陈", u"ｃｈｅｎ", SearchTier::TitleIsTerm},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Q(c.title).toStdString() + " / " + Q(c.term).toStdString());
        EXPECT_STREQ(NameOf(RankedTitle(Q(c.title)).TierFor(MakeSearchKey(Q(c.term)))), NameOf(c.tier));
    }
}

// The titles in the order a search for term lists them.
QString Ordered(const char16_t* term, std::vector<const char16_t*> titles)
{
    TitleRanks ranks;
    const QByteArray termBytes = Q(term).toUtf8();
    std::vector<std::pair<int, QString>> ranked;
    for (const char16_t* title : titles) {
        const QByteArray bytes = Q(title).toUtf8();
        ranked.emplace_back(ranks.RankFor(bytes.toStdString(), termBytes.toStdString()), Q(title));
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList order;
    for (const auto& [rank, title] : ranked)
        order << title;
    return order.join(u' ');
}

TEST(SearchRank, TheMeantSurnameFirst)
{
    const struct {
        const char16_t* term;
        std::vector<const char16_t*> titles;  // in table order
        const char16_t* first;                // how the ranked list begins
    } cases[] = {
        {u"chen", {u"真", u"陈氏", u"沉", u"臣", u"湛", u"沈", u"湛氏", u"陈", u"鼎", u"慎"}, u"陈 沈"},
        {u"li", {u"利", u"郦", u"立", u"梨", u"黎", u"列", u"厉", u"林", u"李"}, u"李 黎"},
        {u"yu", {u"余", u"俞", u"鱼", u"於", u"于"}, u"于 於 余 俞"},
        {u"xu", {u"须", u"胥", u"许", u"徐"}, u"徐 许"},
        {u"wang", {u"方", u"匡", u"汪", u"王"}, u"王 汪"},
        {u"lin", {u"任", u"林"}, u"林 任"},
        {u"zg", {u"宁古塔", u"诸葛"}, u"诸葛 宁古塔"},
        {u"Hsu", {u"呼", u"呼延", u"许", u"徐"}, u"徐 许"},
        {u"於", {u"于", u"於"}, u"於 于"},
        {u"陈", {u"老陈", u"陈氏", u"陈", u"陳"}, u"陈 陳 陈氏 老陈"},
        {u"ouya", {u"欧", u"欧阳"}, u"欧阳 欧"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Q(c.term).toStdString());
        EXPECT_TRUE(Ordered(c.term, c.titles).startsWith(Q(c.first))) << Ordered(c.term, c.titles).toStdString();
    }
}

TEST(SearchRank, CommonerSurnamesRankFirst)
{
    const auto rank = [](const char16_t* title) { return SurnameRank(Q(title), FoldedForSearch(Q(title))); };
    EXPECT_EQ(rank(u"王"), 0);
    EXPECT_LT(rank(u"李"), rank(u"黎"));
    EXPECT_LT(rank(u"许"), rank(u"胥"));
    EXPECT_LT(rank(u"于"), rank(u"於")) << "the surname as written first";
    EXPECT_LT(rank(u"於"), rank(u"余"));
    EXPECT_LT(rank(u"陳"), rank(u"林"));
    EXPECT_LT(rank(u"诸葛"), kUnrankedSurname);
    EXPECT_EQ(rank(u"胥"), kUnrankedSurname);
}

}  // namespace
