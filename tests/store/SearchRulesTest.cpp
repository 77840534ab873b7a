// The search's own rules over Unihan's data: folding for comparison, which
// keeps every literal match in its place; the readings and spellings that
// find a title; which terms count as Latin; where hits stand.

#include "StoredRecords.h"
#include "store/SearchFolding.h"
#include "store/SearchHits.h"
#include "store/SearchKey.h"
#include "store/TitleSpelling.h"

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

// Every piece of a text, folded on its own, is the same piece of the folded
// text: so the folded keyword stands in the folded text at the keyword's own
// place, and the search and its marks find it there.
void ExpectEveryPieceKeepsItsPlace(const QString& text, qsizetype longest)
{
    const QString folded = FoldedForSearch(text);
    ASSERT_EQ(folded.size(), text.size()) << text.toStdString();
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text.at(at).isLowSurrogate())
            continue;
        for (qsizetype length = 1; length <= longest && at + length <= text.size(); ++length) {
            const QString piece = text.mid(at, length);
            if (FoldedForSearch(piece) != folded.mid(at, length)) {
                ADD_FAILURE() << "\"" << piece.toStdString() << "\" at " << at << " of " << text.toStdString();
                return;
            }
        }
    }
}

TEST(SearchFolding, ALiteralMatchIsNeverLost)
{
    // Phrases that a phrase-level traditional-to-simplified conversion rewrites
    // even where they are simplified already.
    const char16_t* phrases[] = {
        u"著名学者，著有文集", u"知识份子", u"剃发为僧", u"巡察地方",
        u"乾隆年間，乾坤",     u"於是於氏", u"𠀀陈𠀀陳", u"ÉCLAT éclat ß ẞ",
    };
    for (const char16_t* phrase : phrases) {
        const QString text = Q(phrase);
        ExpectEveryPieceKeepsItsPlace(text, text.size());
    }
    EXPECT_EQ(SearchHits(Q(u"著名学者"), Q(u"著")), (QList<TextRun>{{0, 1}}));
    EXPECT_EQ(SearchHits(Q(u"知识份子"), Q(u"份")), (QList<TextRun>{{2, 1}}));
    EXPECT_EQ(SearchHits(Q(u"剃发为僧"), Q(u"发")), (QList<TextRun>{{1, 1}}));
    EXPECT_EQ(SearchHits(Q(u"巡察地方"), Q(u"察")), (QList<TextRun>{{1, 1}}));
}

TEST(SearchFolding, EveryPieceOfTheEmbeddedRecordsKeepsItsPlace)
{
    const std::vector<ShownRecord>& records = StoredRecords();
    ASSERT_FALSE(records.empty());
    for (const ShownRecord& record : records) {
        ExpectEveryPieceKeepsItsPlace(record.title, record.title.size());
        ExpectEveryPieceKeepsItsPlace(record.text, 12);
    }
}

struct Spelling {
    const char* key;
    const char16_t* title;
    bool found;
};

void ExpectSpellings(const std::vector<Spelling>& cases)
{
    for (const Spelling& c : cases) {
        const SpellingMatch match = TitleSpelling(Q(c.title)).Match(QString::fromLatin1(c.key));
        EXPECT_EQ(match.fit != SpellingFit::None, c.found) << c.key << " " << QString::fromUtf16(c.title).toStdString();
    }
}

// Readers who say the surname and readers who say the word alike.
TEST(TitleSpelling, EveryReadingOfEveryCharacterFindsTheTitle)
{
    ExpectSpellings({
        {"nie", u"乜", true},
        {"mie", u"乜", true},
        {"shen", u"莘", true},
        {"xin", u"莘", true},
        {"dao", u"刀", true},
        {"diao", u"刀", true},
        {"du", u"都", true},
        {"dou", u"都", true},
        {"kan", u"阚", true},
        {"han", u"阚", true},
        {"tuoba", u"拓跋", true},
        {"taba", u"拓跋", true},
        {"bo", u"薄", true},
        {"bao", u"薄", true},
        {"mou", u"牟", true},
        {"mu", u"牟", true},
        {"nai", u"能", true},
        {"neng", u"能", true},
        {"gou", u"句", true},
        {"ju", u"句", true},
        {"yue", u"乐", true},
        {"le", u"乐", true},
        {"qin", u"覃", true},
        {"tan", u"覃", true},
        {"ge", u"盖", true},
        {"gai", u"盖", true},
        {"zhai", u"翟", true},
        {"di", u"翟", true},
        {"bai", u"柏", true},
        {"bo", u"柏", true},
        {"shan", u"单", true},
        {"dan", u"单", true},
        {"ou", u"区", true},
        {"qu", u"区", true},
        {"xie", u"解", true},
        {"jie", u"解", true},
        {"qiu", u"仇", true},
        {"chou", u"仇", true},
        {"zha", u"查", true},
        {"cha", u"查", true},
        {"piao", u"朴", true},
        {"miao", u"缪", true},
        {"chen", u"陳", true},
        {"lv", u"吕", true},
        // the compound surnames' own readings come out of their characters'
        {"yuchi", u"尉迟", true},
        {"moqi", u"万俟", true},
        {"chanyu", u"单于", true},
        {"zhangsun", u"长孙", true},
        {"tantai", u"澹台", true},
        {"zhuge", u"诸葛", true},
        // the first characters only, read in order
        {"yu", u"尉迟", true},
        {"chi", u"尉迟", false},
        {"chenwang", u"陈", false},
        {"", u"陈", false},
        {"wang", u"", false},
    });
}

TEST(TitleSpelling, SyllablesMayBeCutShortAnywhere)
{
    ExpectSpellings({
        {"oy", u"欧阳", true},
        {"ouy", u"欧阳", true},
        // as a keyword is typed letter by letter
        {"ouya", u"欧阳", true},
        {"ouyan", u"欧阳", true},
        {"chen", u"成", true},
        {"li", u"林", true},
        {"lin", u"林", true},
        {"o", u"欧阳", true},
        {"zg", u"诸葛", true},
        {"zhug", u"诸葛", true},
        {"zge", u"诸葛", true},
        {"sm", u"司马", true},
        {"w", u"王", true},
        {"w", u"吴", true},
        {"w", u"黄", false},
        {"yg", u"欧阳", false},
        {"ouyangx", u"欧阳", false},
        {"zgl", u"诸葛", false},
        // part syllables are pinyin's: the other spellings are whole
        {"che", u"张", false},
        {"chan", u"陈", true},
        {"cha", u"陈", false},
    });
}

// Spellings used abroad: Hong Kong's (from Jyutping) and Taiwan's passports'
// Wade-Giles, for the common surnames.
TEST(TitleSpelling, SpellingsUsedAbroad)
{
    ExpectSpellings({
        // Jyutping itself
        {"can", u"陈", true},
        {"zoeng", u"张", true},
        {"wong", u"王", true},
        {"ng", u"吴", true},
        // Hong Kong
        {"chan", u"陈", true},
        {"wong", u"黄", true},
        {"cheung", u"张", true},
        {"leung", u"梁", true},
        {"lau", u"刘", true},
        {"lam", u"林", true},
        {"kwok", u"郭", true},
        {"choi", u"蔡", true},
        {"tsoi", u"蔡", true},
        {"tsang", u"曾", true},
        {"hui", u"许", true},
        {"chow", u"周", true},
        {"chau", u"周", true},
        {"yeung", u"杨", true},
        {"lee", u"李", true},
        {"yuen", u"袁", true},
        {"tse", u"谢", true},
        {"sze", u"施", true},
        {"ho", u"何", true},
        {"yip", u"叶", true},
        {"tsui", u"徐", true},
        {"lo", u"卢", true},
        {"ko", u"高", true},
        {"poon", u"潘", true},
        {"ngau", u"吴", false},
        {"wong", u"张", false},
        // Wade-Giles, with or without its marks (the key has none)
        {"chang", u"张", true},
        {"hsu", u"许", true},
        {"hsv", u"许", true},
        {"tsai", u"蔡", true},
        {"kuo", u"郭", true},
        {"chou", u"周", true},
        {"tseng", u"曾", true},
        {"cheng", u"郑", true},
        {"cheng", u"程", true},
        {"chen", u"陈", true},
        {"hsieh", u"谢", true},
        {"chiang", u"蒋", true},
        {"chao", u"赵", true},
        {"kao", u"高", true},
        {"yeh", u"叶", true},
        {"huang", u"黄", true},
        {"tzu", u"子", true},
        {"ssu", u"司", true},
        {"szuma", u"司马", true},
        {"chuko", u"诸葛", true},
        {"lu", u"吕", true},
        {"yu", u"于", true},
        {"hsv", u"徐", true},
        {"chueh", u"觉", true},
        {"kuei", u"桂", true},
        {"jen", u"任", true},
        {"yen", u"严", true},
        {"tung", u"董", true},
    });
}

TEST(SearchKey, KeysOfTypedTerms)
{
    const struct {
        const char16_t* term;
        const char16_t* key;  // nullptr: spells nothing
    } cases[] = {
        {u"wang", u"wang"},
        {u"Wáng", u"wang"},
        {u"wang2", u"wang"},
        {u"ZHUGE", u"zhuge"},
        {u"zhu1ge3", u"zhuge"},
        {u"lü", u"lv"},
        {u"lv", u"lv"},
        {u"lu:", u"lv"},
        {u"LǙ", u"lv"},
        {u"lu", u"lu"},
        {u"can4", u"can"},
        {u"zoeng6", u"zoeng"},
        {u"Ch'en", u"chen"},
        {u"Ch’en", u"chen"},
        {u"Chʻen", u"chen"},
        {u"Ou-yang", u"ouyang"},
        {u"Hsü", u"hsv"},
        {u"Hsŭ", u"hsu"},
        {u"T'sai", u"tsai"},
        // as an input method in full-width mode types it
        {u"ｃｈｅｎ", u"chen"},
        {u"ＷＡＮＧ２", u"wang"},
        // white space of any kind between syllables
        {u"ou\u3000yang", u"ouyang"},
        {u"ou\tyang", u"ouyang"},
        {u"ou\u00A0yang", u"ouyang"},
        // Han characters among the letters stand for themselves, folded
        {u"欧yang", u"欧yang"},
        {u"司ma", u"司ma"},
        {u"ou陽", u"ou阳"},
        {u"王", nullptr},
        {u"2wang", nullptr},
        {u"wang7", nullptr},
        {u"x_y", nullptr},
        {u"", nullptr},
        {u"a:", nullptr},
        {u"'", nullptr},
        {u"-", nullptr},
        {u"\u3000", nullptr},
    };
    for (const auto& c : cases) {
        const QString key = SpellingKey(Q(c.term));
        SCOPED_TRACE(QString::fromUtf16(c.term).toStdString());
        if (c.key)
            EXPECT_EQ(key, Q(c.key));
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
        {u"著名，著有", u"著", {{0, 1}, {3, 1}}, "a character that is its own simplified form"},
        {u"陈氏", u"", {}, "no term, no hits"},
        {u"陈氏", u"chen", {}, "no pinyin in the text"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SearchHits(Q(c.text), Q(c.term)), c.hits) << c.why;
}

}  // namespace
