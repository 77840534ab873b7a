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

// Lets the case tables below hold plain char16_t literals. The text is read up to its terminating
// null.
QString Q(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// Gives a tier a readable name, so that a failed check prints a word and not a number. The switch
// has no default, which lets the compiler warn when a tier is added without a name here.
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

// Checks the tier alone, before any surname order comes in. A title that does not match the term,
// such as 王 for 陈, gets TextHoldsTerm, which PlaceOf below uses as its limit.
TEST(SearchRank, TiersOfTitleMatches)
{
    // A reading must be typed in full to count as the whole title: "chen" is all of 陈 but only the
    // start of 成 (cheng), so 成 drops to TitleHoldsTerm. The same holds for "ouya" and 欧阳. 陈氏
    // stands between them, because "chen" covers its first character completely.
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
QString Ordered(const char16_t* term, const std::vector<const char16_t*>& titles)
{
    // One TitleRanks serves the whole search, as the term stays the same while the titles change.
    // Titles and term are handed over as UTF-8 bytes.
    TitleRanks ranks;
    const QByteArray termBytes = Q(term).toUtf8();
    std::vector<std::pair<int, QString>> ranked;
    for (const char16_t* title : titles) {
        const QByteArray bytes = Q(title).toUtf8();
        ranked.emplace_back(ranks.RankFor(bytes.toStdString(), termBytes.toStdString()), Q(title));
    }
    // Lower ranks come first. Only the rank is compared and the sort is stable, so titles of equal
    // rank keep the order in which they were given. Comparing whole pairs would order ties by
    // their text.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList order;
    for (const auto& [rank, title] : ranked)
        order << title;
    return order.join(u' ');
}

// In no case is the expected first title also first in its table, so leaving the table order alone
// would fail them all. For the term 陈 the order shows the tiers at work: 陈 is the term as typed, 陳
// is its other form, 陈氏 begins with it and 老陈 merely holds it.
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
        // Just the beginning is compared. For "chen" the first two of ten titles are fixed and the
        // rest may change places, while a case that names all its titles, such as "lin", fixes the
        // whole order.
        EXPECT_TRUE(Ordered(c.term, c.titles).startsWith(Q(c.first))) << Ordered(c.term, c.titles).toStdString();
    }
}

TEST(SearchRank, CommonerSurnamesRankFirst)
{
    // SurnameRank gets the title both as written and folded. The written form matters where two
    // forms of one name need different places, as with 于 and 於 below.
    const auto rank = [](const char16_t* title) { return SurnameRank(Q(title), FoldedForSearch(Q(title))); };
    // 0 is the best rank, and a larger number means a less common surname.
    EXPECT_EQ(rank(u"王"), 0);
    EXPECT_LT(rank(u"李"), rank(u"黎"));
    EXPECT_LT(rank(u"许"), rank(u"胥"));
    EXPECT_LT(rank(u"于"), rank(u"於")) << "the surname as written first";
    EXPECT_LT(rank(u"於"), rank(u"余"));
    EXPECT_LT(rank(u"陳"), rank(u"林"));
    EXPECT_LT(rank(u"诸葛"), kUnrankedSurname);
    // A surname without a place of its own gets kUnrankedSurname. The check of 许 against 胥 above
    // therefore compares a ranked name with an unranked one.
    EXPECT_EQ(rank(u"胥"), kUnrankedSurname);
}

// The commonest surnames as titles, and a few more the spellings below name.
std::vector<QString> CommonSurnameTitles()
{
    // The pieces of the literal are joined before the split, so each piece but the last must end
    // in a space. Without it 于 and 肖 would become one title. The last has none, which avoids an
    // empty title at the end. The order matters too, as it decides between equal ranks in PlaceOf.
    std::vector<QString> titles;
    for (const QString& name :
         QStringLiteral(
             "王 李 张 刘 陈 杨 黄 赵 吴 周 徐 孙 马 胡 朱 郭 何 罗 高 林 郑 梁 谢 唐 许 冯 宋 韩 邓 彭 曹 曾 田 于 "
             "肖 潘 袁 董 叶 杜 丁 蒋 程 余 吕 魏 蔡 苏 任 卢 沈 姜 姚 钟 崔 陆 谭 汪 石 付 贾 范 金 方 韦 夏 廖 侯 "
             "白 孟 邹 秦 尹 江 熊 薛 邱 段 雷 史 陶 毛 贺 龙 万 顾 关 郝 孔 向 龚 邵 钱 武 黎 常 汤 易 乔 赖 文 严 "
             "洪 庞 施 莫 倪 安 柳 伍 温 纪 翟 卓 岳 邢 欧 阮 区 萧 权 全 佘 裴 朴 司徒 欧阳 诸葛 南宫")
             .split(u' '))
        titles.push_back(name);
    return titles;
}

// Where the surname stands among the common ones a search for term lists.
int PlaceOf(const QString& term, const QString& surname)
{
    TitleRanks ranks;
    const std::string termBytes = term.toStdString();
    std::vector<std::pair<int, QString>> ranked;
    for (const QString& title : CommonSurnameTitles()) {
        const int rank = ranks.RankFor(title.toStdString(), termBytes);
        // The limit is the best rank of the tier for titles that do not match the term themselves.
        // No record texts are searched here, so titles at or beyond it are left out and do not
        // count as rows.
        if (rank < RankOf(SearchTier::TextHoldsTerm, 0))
            ranked.emplace_back(rank, title);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto found = std::find_if(ranked.begin(), ranked.end(), [&](const auto& r) { return r.second == surname; });
    // The place counts from 0. The result is -1 when the title does not match, and also when the
    // surname is missing from CommonSurnameTitles, so a surname added to the cases below has to be
    // in that list.
    return found == ranked.end() ? -1 : static_cast<int>(found - ranked.begin());
}

// Each spelling finds its surname among the first rows: first, unless a
// surname at least as common is spelled so too (Koh 高, Choi 蔡 in Hong Kong,
// Vu 于, Siao 肖).
TEST(SearchRank, SpellingsOfEverySystemFindTheirSurnameFirst)
{
    // The place is an upper bound counted from 0, so 1 lets one other surname stand ahead. Two
    // cases can share a spelling: "Wong" must list 王 first and 黄 no later than second, and "Ng"
    // must list 黄 first and 吴 no later than second.
    const struct {
        const char16_t* term;
        const char16_t* surname;
        int place;  // at most
    } cases[] = {
        // pinyin, Wade-Giles, Hong Kong, the characters themselves
        {u"chen", u"陈", 0},
        {u"li", u"李", 0},
        {u"zhang", u"张", 0},
        {u"liu", u"刘", 0},
        {u"huang", u"黄", 0},
        {u"Hsu", u"许", 1},
        {u"Chang", u"张", 0},
        {u"Cheung", u"张", 0},
        {u"Wong", u"王", 0},
        {u"Wong", u"黄", 1},
        {u"陳", u"陈", 0},
        {u"張", u"张", 0},
        {u"歐陽", u"欧阳", 0},
        {u"鍾", u"钟", 0},
        {u"ouya", u"欧阳", 0},
        // Singapore and Malaysia
        {u"Tan", u"陈", 0},
        {u"Lim", u"林", 0},
        {u"Ng", u"黄", 0},
        {u"Ng", u"吴", 1},
        {u"Ong", u"王", 0},
        {u"Goh", u"吴", 0},
        {u"Teo", u"张", 0},
        {u"Koh", u"许", 1},
        {u"Chua", u"蔡", 0},
        {u"Yeo", u"杨", 0},
        {u"Khoo", u"邱", 0},
        {u"Quek", u"郭", 0},
        {u"Ang", u"洪", 0},
        {u"Tay", u"郑", 0},
        {u"Sim", u"沈", 0},
        {u"Chia", u"谢", 0},
        {u"Low", u"刘", 0},
        {u"Toh", u"杜", 0},
        {u"Soh", u"苏", 0},
        {u"Yap", u"叶", 0},
        {u"Chew", u"周", 1},
        {u"Phua", u"潘", 0},
        {u"Seah", u"佘", 0},
        {u"Neo", u"梁", 0},
        {u"Chan", u"陈", 0},
        {u"Chan", u"曾", 2},
        // Korea
        {u"Kim", u"金", 0},
        {u"Lee", u"李", 0},
        {u"Park", u"朴", 0},
        {u"Choi", u"崔", 1},
        {u"Jung", u"郑", 0},
        {u"Kang", u"姜", 1},
        {u"Yoon", u"尹", 0},
        {u"Kwon", u"权", 0},
        {u"Hwang", u"黄", 0},
        {u"Ahn", u"安", 0},
        {u"Jeon", u"全", 2},
        {u"Moon", u"文", 0},
        {u"Bae", u"裴", 0},
        {u"Baek", u"白", 0},
        {u"Noh", u"卢", 0},
        {u"Kwak", u"郭", 0},
        {u"Namgung", u"南宫", 0},
        {u"Jegal", u"诸葛", 0},
        // Vietnam
        {u"Nguyen", u"阮", 0},
        {u"Tran", u"陈", 0},
        {u"Pham", u"范", 0},
        {u"Hoang", u"黄", 0},
        {u"Huynh", u"黄", 0},
        {u"Phan", u"潘", 0},
        {u"Vu", u"武", 1},
        {u"Vo", u"武", 0},
        {u"Dang", u"邓", 1},
        {u"Bui", u"裴", 0},
        {u"Truong", u"张", 0},
        {u"Trinh", u"郑", 0},
        {u"Le", u"黎", 0},
        // Taiwan's Tongyong pinyin, the mainland passport's ü, Hong Kong's irregular spellings
        {u"Jhang", u"张", 0},
        {u"Jhou", u"周", 0},
        {u"Jheng", u"郑", 0},
        {u"Sie", u"谢", 0},
        {u"Siao", u"萧", 1},
        {u"Syu", u"许", 1},
        {u"Jhu", u"朱", 0},
        {u"Jhao", u"赵", 0},
        {u"Ciou", u"邱", 0},
        {u"LYU", u"吕", 0},
        {u"Law", u"罗", 0},
        {u"Ip", u"叶", 0},
        {u"Au", u"欧", 1},
        {u"Au", u"区", 2},
        {u"Seto", u"司徒", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Q(c.term).toStdString() + " " + Q(c.surname).toStdString());
        const int place = PlaceOf(Q(c.term), Q(c.surname));
        // Needed beside the upper bound, because the -1 of a surname that was not found would pass
        // the check below.
        EXPECT_GE(place, 0) << "not found";
        EXPECT_LE(place, c.place);
    }
}

// A note gives the full spelling that matched, not the letters typed, so "ouya" yields Ouyang,
// followed by the languages or systems that spell it so. It is empty when the characters
// themselves match, as for 陈氏 and 陈, and also when the title does not match at all, as for 王 and
// "chen".
TEST(SearchRank, NotesSayWhichSpellingFoundATitle)
{
    const struct {
        const char16_t* title;
        const char16_t* term;
        const char16_t* note;
    } cases[] = {
        {u"陈", u"chen", u"Chen · 普通话"},
        {u"欧阳", u"ouya", u"Ouyang · 普通话"},
        {u"张", u"Cheung", u"Cheung · 粤语（香港）"},
        {u"张", u"Chang", u"Chang · 威妥玛拼音（台湾护照）；韩语；客家话（新加坡、马来西亚）"},
        {u"金", u"Kim", u"Kim · 韩语、越南语；闽南语、潮州话（新加坡、马来西亚）"},
        {u"阮", u"Nguyen", u"Nguyen · 越南语"},
        {u"林", u"Lim", u"Lim · 韩语；闽南语、潮州话、客家话、海南话（新加坡、马来西亚）"},
        {u"陈", u"Tan", u"Tan · 闽南语、潮州话、海南话（新加坡、马来西亚）"},
        {u"陈", u"陈", u""},
        {u"陈氏", u"陈", u""},
        {u"王", u"chen", u""},
    };
    // Both sides are converted to UTF-8 strings, which the test library can print as text when
    // they differ.
    for (const auto& c : cases)
        EXPECT_EQ(SearchNote(Q(c.title), Q(c.term)).toStdString(), Q(c.note).toStdString());
}

}  // namespace
