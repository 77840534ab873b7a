// Runs kelvaro-standin-source and checks that its records have the documented
// shape of the shipped database.

#include "StandinTestSupport.h"
#include "system/CodePage.h"

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstddef>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// EXPECT rather than ASSERT, because ASSERT needs a function that returns void. A failed run or an
// unreadable file gives an empty array, which the first test's isEmpty check stops on.
QByteArray writeToFile(const QTemporaryDir& dir, const QString& name)
{
    const QString path = dir.filePath(name);
    EXPECT_EQ(RunStandinSource({path}).exitCode, 0);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The title as the sample text names it.
QString titleInText(QString title)
{
    // The line break goes without a trace, while U+3000 becomes an enumeration comma: 甲, U+3000, 乙
    // is looked for as 甲、乙. The parameter is a copy because replace() changes the string in place.
    return title.replace(QStringLiteral("\r\n"), QString()).replace(u'\u3000', u'、');
}

// One run of the tool serves the whole suite: SetUpTestSuite writes and parses the file once, and
// the tests only read the result. The folder stays until teardown because the first test writes a
// second file into it.
class StandinSource : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new QTemporaryDir;
        first_ = new QByteArray(writeToFile(*dir_, QStringLiteral("first.jsonl")));
        records_ = new std::vector<SourceRecord>(ParseJsonLines(*first_));
    }

    static void TearDownTestSuite()
    {
        delete records_;
        delete first_;
        delete dir_;
    }

    static const std::vector<SourceRecord>& records() { return *records_; }

    // One entry for each record that has a text, in ascending order, so that front, back and the
    // positions between give minimum, maximum and quantiles. A record without text adds no entry,
    // not a zero.
    static std::vector<std::size_t> sortedDigits()
    {
        std::vector<std::size_t> digits;
        for (const SourceRecord& record : records())
            if (record.text)
                digits.push_back(StoredDigits(GbkLength(*record.text)));
        std::sort(digits.begin(), digits.end());
        return digits;
    }

    static inline QTemporaryDir* dir_ = nullptr;
    static inline QByteArray* first_ = nullptr;
    static inline std::vector<SourceRecord>* records_ = nullptr;
};

TEST_F(StandinSource, EveryRunWritesTheSameBytesToAFileOrStandardOutput)
{
    ASSERT_FALSE(first_->isEmpty());
    EXPECT_EQ(writeToFile(*dir_, QStringLiteral("second.jsonl")), *first_);
    const ToolRun toStdout = RunStandinSource({QStringLiteral("-")});
    EXPECT_EQ(toStdout.exitCode, 0);
    EXPECT_EQ(toStdout.out, *first_);
    // No argument means standard output, just as "-" does.
    EXPECT_EQ(RunStandinSource({}).out, *first_);
}

TEST_F(StandinSource, NumbersRunFrom21565To22910WithoutGaps)
{
    // Both ends count: 22910 - 21565 + 1 = 1346. The loop then asserts each id from its position,
    // so a gap, a duplicate or a swapped pair stops at the first line concerned.
    ASSERT_EQ(records().size(), 1346u);
    for (std::size_t i = 0; i < records().size(); ++i)
        ASSERT_EQ(records()[i].id, 21565 + static_cast<int>(i)) << "at line " << i + 1;
}

TEST_F(StandinSource, TitleLengthsMatchTheShippedCounts)
{
    // Length in characters as the column holds them: U+3000 counts one, CR LF two.
    QMap<qsizetype, int> counts;
    for (const SourceRecord& record : records())
        ++counts[record.title.size()];
    // The counts add up to all 1346 records. Comparing whole maps also fails on a length that is
    // not listed, such as an empty title.
    const QMap<qsizetype, int> expected{{1, 1102}, {2, 190}, {3, 37}, {4, 15}, {5, 2}};
    EXPECT_EQ(counts, expected);
}

TEST_F(StandinSource, FifteenTitlesOccurTwiceAndTheRestOnce)
{
    QMap<QString, int> occurrences;
    for (const SourceRecord& record : records())
        ++occurrences[record.title];
    // 1316 single titles and 15 pairs make 1331 different titles, and 1316 + 2 * 15 = 1346
    // records.
    EXPECT_EQ(occurrences.size(), 1331);
    QMap<int, int> titlesByOccurrence;
    for (int n : occurrences)
        ++titlesByOccurrence[n];
    EXPECT_EQ(titlesByOccurrence, (QMap<int, int>{{1, 1316}, {2, 15}}));
}

TEST_F(StandinSource, SeparatedTitlesAreFiveWithIdeographicSpaceAndOneWithALineBreak)
{
    // One character, then one or two more, each after a U+3000: titles of length 3 or 5. The
    // anchors make the pattern cover the whole title.
    const QRegularExpression spaced(QStringLiteral(u"^\\S(\u3000\\S){1,2}$"));
    const QRegularExpression lineBroken(QStringLiteral("^\\S\r\n\\S$"));
    int spacedCount = 0;
    int lineBrokenCount = 0;
    for (const SourceRecord& record : records()) {
        if (spaced.match(record.title).hasMatch())
            ++spacedCount;
        else if (lineBroken.match(record.title).hasMatch())
            ++lineBrokenCount;
        else
            EXPECT_FALSE(record.title.contains(QRegularExpression(QStringLiteral("\\s")))) << record.id;
    }
    EXPECT_EQ(spacedCount, 5);
    EXPECT_EQ(lineBrokenCount, 1);
}

TEST_F(StandinSource, TheSurnameCharacterIsTheTitleOfRecord22677Only)
{
    // Comparing the two conditions checks both directions: record 22677 must have this title, and
    // no other record may.
    for (const SourceRecord& record : records())
        EXPECT_EQ(record.title == u"姓", record.id == 22677) << record.id;
}

// GbkLength gives 0 for a text that does not fit the code page, which the length tests could not
// tell from an empty one. This test names the record instead.
TEST_F(StandinSource, TitlesAndTextsFitCodePage936)
{
    for (const SourceRecord& record : records()) {
        EXPECT_TRUE(AnsiFromTextStrict(record.title)) << record.id;
        if (record.text) {
            EXPECT_TRUE(AnsiFromTextStrict(*record.text)) << record.id;
        }
    }
}

TEST_F(StandinSource, OnlyRecord22713HasNoText)
{
    for (const SourceRecord& record : records())
        EXPECT_EQ(!record.text, record.id == 22713) << record.id;
}

TEST_F(StandinSource, TextsNameTheirTitleAndSayTheyAreSamples)
{
    for (const SourceRecord& record : records()) {
        if (!record.text)
            continue;
        EXPECT_TRUE(record.text->contains(titleInText(record.title))) << record.id;
        EXPECT_TRUE(record.text->contains(u"示例")) << record.id;
        EXPECT_FALSE(record.text->contains(u'\0')) << record.id;
        // No single sentence is this long.
        if (GbkLength(*record.text) > 64) {
            EXPECT_TRUE(record.text->contains(u"<br>")) << record.id;
        }
    }
}

TEST_F(StandinSource, StoredLengthsSpanTheShippedRangeWithALongTail)
{
    // 1345 entries, one fewer than the records, because one record has no text. The smallest
    // value, 16, is one block of 1 to 8 bytes, so no text is empty; the largest, 15680, is 980
    // blocks, or 7833 to 7840 bytes.
    const std::vector<std::size_t> digits = sortedDigits();
    ASSERT_EQ(digits.size(), 1345u);
    EXPECT_EQ(digits.front(), 16u);
    EXPECT_EQ(digits.back(), 15680u);
    // Half of all 1346 rows hold 400 digits or fewer.
    EXPECT_GE(std::count_if(digits.begin(), digits.end(), [](std::size_t d) { return d <= 400; }), 673);
    const std::size_t median = digits[digits.size() / 2];
    // Multiplying before dividing keeps the position exact: 1345 * 9 / 10 is 1210, while the
    // median sits at 672. The value nine tenths of the way up must be at least four times the
    // median.
    EXPECT_GE(digits[digits.size() * 9 / 10], 4 * median);
}

TEST_F(StandinSource, SomeTextsFillWholeBlocksAndSomeCarryAnAsciiWord)
{
    const QRegularExpression sample(QStringLiteral("sample"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression letter(QStringLiteral("[A-Za-z]"));
    int wholeBlocks = 0;
    int withSample = 0;
    int withoutLetters = 0;
    for (const SourceRecord& record : records()) {
        if (!record.text)
            continue;
        // Each comparison adds 0 or 1, so these are counts of records, not of matches within a
        // text.
        wholeBlocks += GbkLength(*record.text) % 8 == 0;
        withSample += sample.match(*record.text).hasMatch();
        // The markup is taken out first, since the letters of <br> would otherwise count. remove()
        // works in place, hence the copy of the const record's text.
        withoutLetters += !QString(*record.text).remove(QStringLiteral("<br>")).contains(letter);
    }
    EXPECT_GE(wholeBlocks, 5);
    EXPECT_GE(withSample, 10);
    EXPECT_GE(withoutLetters, 10);
}

TEST(StandinSourceUsage, FailsWithoutOutputWhenThePathCannotBeWritten)
{
    const QTemporaryDir dir;
    // The folder "missing" is never created, so the file cannot be opened. Exit code 1 tells this
    // refusal from a run that crashed or never started, which RunTool reports as -1, also with
    // empty output.
    const ToolRun run = RunStandinSource({dir.filePath(QStringLiteral("missing/records.jsonl"))});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_FALSE(run.err.isEmpty());
}

TEST(StandinSourceUsage, RejectsMoreThanOnePath)
{
    // Wrong usage has its own exit code, apart from the 1 of a failed write.
    EXPECT_EQ(RunStandinSource({QStringLiteral("a"), QStringLiteral("b")}).exitCode, 2);
}

}  // namespace
