// kelvaro-dump --search: the records the window's search lists, best first,
// found by a surname's readings as its readers say and spell it, by a
// literal keyword in the shown text, and the keywords it refuses.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "SearchArgument.h"
#include "ToolRun.h"

namespace {

const QString kUsageText = QStringLiteral("usage: kelvaro-dump [--key K] [--search TERM] DATABASE.mdb [OUT.jsonl]\n"
                                          "       kelvaro-dump --check DATABASE.mdb\n");

using testtool::ProcessResult;
using testtool::run;

ProcessResult dump(const QStringList& args)
{
    return run(QStringLiteral(DUMP_PATH), args);
}

// "1乜 15柏": the ids and titles of what a search writes, in order.
QString Listed(const QString& out)
{
    QStringList listed;
    for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts)) {
        const QJsonObject record = QJsonDocument::fromJson(line.toUtf8()).object();
        listed << QString::number(record.value("id").toInt()) + record.value("title").toString();
    }
    return listed.join(u' ');
}

struct Found {
    const char16_t* term;
    const char16_t* listed;
};

void ExpectFound(const std::vector<Found>& cases)
{
    for (const Found& c : cases) {
        const QString term = QString::fromUtf16(c.term);
        SCOPED_TRACE(term.toStdString());
        const ProcessResult r = dump({"--search", term, QStringLiteral(SURNAME_SEARCH_MDB)});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(Listed(r.out).toStdString(), QString::fromUtf16(c.listed).toStdString());
    }
}

TEST(DumpSearch, FindsASurnameByEachOfItsReadings)
{
    ExpectFound({
        {u"nie", u"1乜"},        {u"shen", u"2莘"},
        {u"dao", u"3刀"},        {u"du", u"4都"},
        {u"kan", u"5阚"},        {u"tuoba", u"6拓跋"},
        {u"bo", u"7薄 15柏"},    {u"mou", u"8牟"},
        {u"nai", u"9能"},        {u"gou", u"10句 17区"},
        {u"yue", u"11乐"},       {u"le", u"11乐"},
        {u"qin", u"12覃"},       {u"tan", u"29陈 12覃 16单 25澹台 23单于"},
        {u"ge", u"13盖"},        {u"gai", u"13盖"},
        {u"zhai", u"14翟"},      {u"di", u"14翟 3刀"},
        {u"bai", u"15柏"},       {u"dan", u"16单 25澹台 23单于"},
        {u"qu", u"17区 10句"},   {u"jie", u"18解"},
        {u"chou", u"41周 19仇"}, {u"cha", u"20查 16单 24长孙 23单于"},
        {u"yuchi", u"21尉迟"},   {u"moqi", u"22万俟 48萬俟"},
        {u"chanyu", u"23单于"},  {u"zhangsun", u"24长孙"},
        {u"tantai", u"25澹台"},
    });
}

TEST(DumpSearch, FindsBySyllablesCutShort)
{
    ExpectFound({
        {u"oy", u"26欧阳"},
        {u"ouy", u"26欧阳"},
        {u"Ou-yang", u"26欧阳"},
        {u"zg", u"27诸葛 47诸\u3000葛"},
        {u"zhug", u"27诸葛 47诸\u3000葛"},
        {u"sm", u"28司马"},
        {u"w", u"30王 36吴 44汪 21尉迟 22万俟 48萬俟"},
    });
}

TEST(DumpSearch, FindsBySpellingsUsedAbroad)
{
    ExpectFound({
        // Hong Kong, and Jyutping itself
        {u"Chan", u"29陈 39曾 16单 23单于 24长孙"},
        {u"Wong", u"30王 31黄 44汪"},
        {u"Cheung", u"32张 24长孙"},
        {u"Leung", u"33梁"},
        {u"Lau", u"34刘"},
        {u"Lam", u"35林"},
        {u"Ng", u"31黄 36吴"},
        {u"Kwok", u"37郭"},
        {u"Choi", u"38蔡"},
        {u"Tsang", u"39曾"},
        {u"Hui", u"40许"},
        {u"Chow", u"41周"},
        {u"Chau", u"41周"},
        {u"can", u"29陈"},
        {u"zoeng", u"32张"},
        // Taiwan's Wade-Giles, with or without its marks
        {u"Chang", u"32张 42郑 39曾 24长孙"},
        {u"Hsu", u"40许"},
        {u"Hsü", u"40许"},
        {u"Tsai", u"38蔡"},
        {u"Kuo", u"37郭"},
        {u"Chou", u"41周 19仇"},
        {u"Tseng", u"42郑 39曾"},
        {u"Cheng", u"42郑 43程 49锺 45成"},
        {u"Ch'en", u"29陈 43程 45成"},
        {u"Chen", u"29陈 43程 45成"},
    });
}

// The spellings of Singapore and Malaysia, Korea, Vietnam, Taiwan's
// Tongyong pinyin, the mainland passport's ü and Hong Kong's irregular
// surnames: the surname first, or after one at least as common spelled so
// too (薄 is Park as 朴 is).
TEST(DumpSearch, FindsBySpellingsOfEveryPlace)
{
    ExpectFound({
        {u"Tan", u"29陈 12覃 16单 25澹台 23单于"},
        {u"Lim", u"35林"},
        {u"Ng", u"31黄 36吴"},
        {u"Goh", u"36吴"},
        {u"Teo", u"32张"},
        {u"Koh", u"40许"},
        {u"Chua", u"38蔡"},
        {u"Kim", u"51金"},
        {u"Lee", u"50李"},
        {u"Park", u"7薄 53朴"},
        {u"Hwang", u"31黄"},
        {u"Nguyen", u"52阮"},
        {u"Tran", u"29陈"},
        {u"Huynh", u"31黄"},
        {u"Jhang", u"32张 24长孙"},
        {u"Jheng", u"42郑"},
        {u"Syu", u"40许 23单于"},
        {u"LYU", u"57吕"},
        {u"Law", u"55罗"},
        {u"Ip", u"56叶"},
        {u"Au", u"17区 26欧阳"},
        {u"Seto", u"54司徒"},
    });
}

// As people type a keyword: letter by letter, from an input method in
// full-width mode, with spaces of any kind, with the printed marks, in two
// scripts at once; titles compared as the list shows them.
TEST(DumpSearch, FindsAKeywordAsPeopleTypeIt)
{
    ExpectFound({
        {u"ouya", u"26欧阳"},
        {u"ouyan", u"26欧阳"},
        {u"ｃｈｅｎ", u"29陈 43程 45成"},
        {u"ou\u3000yang", u"26欧阳"},
        {u"ou\tyang", u"26欧阳"},
        {u"ou\u00A0yang", u"26欧阳"},
        {u"Ch\u02BBen", u"29陈 43程 45成"},
        {u"欧yang", u"26欧阳"},
        {u"司ma", u"28司马"},
        {u"ou阳", u"26欧阳"},
        {u"上官", u"46上\r\n官"},
        {u"诸葛", u"27诸葛 47诸\u3000葛"},
        {u"li", u"50李 34刘 35林 33梁 11乐"},
    });
}

// Every form of a character finds every other, and a character's readings
// are its forms' too.
TEST(DumpSearch, FindsEveryFormOfACharacter)
{
    ExpectFound({
        {u"鍾", u"49锺"},
        {u"钟", u"49锺"},
        {u"復姓", u"47诸\u3000葛"},
        {u"万俟", u"22万俟 48萬俟"},
        {u"萬俟", u"48萬俟 22万俟"},
    });
}

// Phrases that a conversion by phrase rewrites even where they are
// simplified already: the keyword that stands in the text finds it.
TEST(DumpSearch, AKeywordThatStandsInTheTextFindsIt)
{
    ExpectFound({{u"著", u"29陈"}, {u"著名", u"29陈"}, {u"份", u"30王"}, {u"发", u"31黄"}, {u"察", u"32张"}});
}

TEST(DumpSearch, RefusesWhatTheWindowRefusesAndFailsAsTheDump)
{
    QTemporaryDir dir;
    const QString damaged = dir.filePath("damaged.mdb");
    {
        QFile f(damaged);
        const QByteArray zeros(qsizetype{3} * 4096, '\0');
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(zeros) == zeros.size());
    }
    const QString noKeyword = QStringLiteral(
        "kelvaro-dump: --search: no keyword to search for (empty, or the placeholder 请输入搜索关键词)\n");
    const struct {
        QStringList args;
        int exitCode;
        QString err;
    } cases[] = {
        {{"--search", "", SURNAME_SEARCH_MDB}, 2, noKeyword},
        {{"--search", QStringLiteral("请输入搜索关键词"), SURNAME_SEARCH_MDB}, 2, noKeyword},
        {{"--search", "chen", damaged},
         1,
         QStringLiteral("kelvaro-dump: %1: Unrecognized database format '%1'. (no Jet signature)\n").arg(damaged)},
        {{"--search"}, 2, kUsageText},
        {{"--search", QString(4001, u'王'), SURNAME_SEARCH_MDB},
         2,
         QStringLiteral("kelvaro-dump: --search: the term has 4001 characters, more than the 4000 a search takes\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ProcessResult r = dump(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.err, c.err);
        EXPECT_TRUE(r.out.isEmpty());
    }
    // Bytes that are no UTF-8, which no QString argument can carry.
    const ProcessResult notUtf8 = testtool::runScript(
        QStringLiteral("exec \"$1\" --search \"$(printf '\\377王')\" \"$2\""), {DUMP_PATH, SURNAME_SEARCH_MDB});
    EXPECT_EQ(notUtf8.exitCode, 2);
    EXPECT_EQ(notUtf8.err, QStringLiteral("kelvaro-dump: --search: the term is not UTF-8 text\n"));
    EXPECT_TRUE(notUtf8.out.isEmpty());
    // The placeholder with one more character is a keyword like any other, and
    // the longest term is searched for.
    EXPECT_EQ(dump({"--search", QStringLiteral("请输入搜索关键词x"), SURNAME_SEARCH_MDB}).exitCode, 0);
    const ProcessResult longest = dump({"--search", QString(4000, u'%'), SURNAME_SEARCH_MDB});
    EXPECT_EQ(longest.exitCode, 0) << longest.err.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"damaged.mdb"});
}

// What the command line hands over, bytes and all (a NUL cannot come from
// argv, but the check does not rely on that).
TEST(DumpSearch, TermArgumentsSayWhatIsWrong)
{
    const struct {
        QByteArray bytes;
        const char* problem;  // empty: taken
    } cases[] = {
        {QByteArray("a\0b", 3), "the term holds a NUL character"},
        {"\xff\xfe", "the term is not UTF-8 text"},
        {"\xe7\x8e", "the term is not UTF-8 text"},  // 王 cut short
        {"", "no keyword to search for (empty, or the placeholder 请输入搜索关键词)"},
        {QByteArray(4001, 'a'), "the term has 4001 characters, more than the 4000 a search takes"},
        {"王", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.left(8).toHex().toStdString());
        std::string problem;
        const std::optional<QString> term = SearchArgument(c.bytes, problem);
        EXPECT_EQ(problem, c.problem);
        EXPECT_EQ(term.has_value(), problem.empty());
    }
}

// The texts the search compares are deciphered under --key too.
TEST(DumpSearch, KeyAppliesToTheSearchedTexts)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("src.jsonl");
    const QString database = dir.filePath("keyed.mdb");
    {
        QFile f(source);
        const QByteArray records = "{\"id\": 1, \"title\": \"王\", \"text\": \"王姓<br>源出独有词\"}\n"
                                   "{\"id\": 2, \"title\": \"李\", \"text\": \"李姓\"}\n";
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(records) == records.size());
    }
    ASSERT_EQ(run(QStringLiteral(MKDB_PATH), {"--key", "999", source, database}).exitCode, 0);
    const ProcessResult keyed = dump({"--key", "999", "--search", QStringLiteral("独有词"), database});
    EXPECT_EQ(keyed.exitCode, 0) << keyed.err.toStdString();
    EXPECT_EQ(Listed(keyed.out), QStringLiteral("1王"));
    const ProcessResult builtIn = dump({"--search", QStringLiteral("独有词"), database});
    EXPECT_EQ(builtIn.exitCode, 0) << builtIn.err.toStdString();
    EXPECT_EQ(Listed(builtIn.out), QString());
}

// The lines are the dump's own, in stored order, and --key still applies.
TEST(DumpSearch, WritesTheDumpsOwnLines)
{
    const ProcessResult all = dump({QStringLiteral(SURNAME_SEARCH_MDB)});
    const ProcessResult found = dump({"--search", "Wong", "--key", "614", QStringLiteral(SURNAME_SEARCH_MDB)});
    ASSERT_EQ(found.exitCode, 0) << found.err.toStdString();
    QStringList expected;
    for (const QString& line : all.out.split(u'\n', Qt::SkipEmptyParts))
        if (line.startsWith(QLatin1String("{\"id\": 30,")) || line.startsWith(QLatin1String("{\"id\": 31,"))
            || line.startsWith(QLatin1String("{\"id\": 44,")))
            expected << line;
    EXPECT_EQ(found.out.split(u'\n', Qt::SkipEmptyParts), expected);
    EXPECT_EQ(found.err, QStringLiteral("kelvaro-dump: %1: 3 rows, 0 kept as stored\n").arg(SURNAME_SEARCH_MDB));
}

}  // namespace
