// The query operations the program relies on, over databases made by our own
// writer from fixtures/*.jsonl.
#include "ado/ADODB.h"
#include "support/DatabaseCopy.h"
#include "support/LockHolder.h"
#include "support/QtPrinters.h"
#include "system/FileSystem.h"

#include <QSignalSpy>

#include <gtest/gtest.h>
#include <sched.h>

#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace {

// Runs statements through a query and its connection on a copy of a small database and compares
// rows, cursor, signals, errors and file locks. Most tests go through open(), which connects on
// first use, and read back by column() or the field getters. The expected numbers come from the
// fixture's seven records, 21565 to 21571: the first and last share a title, 21567 has a NULL
// content and 21569 an empty one. Closing the connection closes its query, drops cached function
// results and releases the file, and several tests depend on that.
const QString kSelectAll = QStringLiteral("Select * from data");

class AdoQueryTest : public ::testing::Test {
protected:
    // Only sets things up; nothing is opened until a test asks, so tests can still register
    // functions or lock the file first.
    AdoQueryTest() : copy_(QStringLiteral(PROVIDER_RECORDS_MDB))
    {
        connection_.SetConnectionString(copy_.connectionString());
        query_.SetConnection(&connection_);
    }

    // Stands here because a fatal assertion cannot be used in a constructor.
    void SetUp() override { ASSERT_TRUE(copy_.ok()); }

    // Rebuilt whole, as the program does: close, clear, one line, open.
    void open(const QString& statement)
    {
        query_.Close();
        query_.SQL().Clear();
        // The list keeps its lines between calls, so without the Clear above the new statement
        // would be appended to the last one. An error from Open passes to the caller, which the
        // tests for refused statements rely on.
        query_.SQL().Add(statement);
        query_.Open();
    }

    // Reads by row number and leaves the current record where it was, so a test may check the
    // cursor afterwards.
    QStringList column(int field)
    {
        QStringList values;
        for (int row = 0; row < query_.RecordCount(); ++row)
            values << query_.ValueAsString(row, field);
        return values;
    }

    // The order matters: members go in reverse, so the query is destroyed before its connection
    // and the connection lets go of the file before the copy is removed.
    DatabaseCopy copy_;
    TADOConnection connection_;
    TADOQuery query_;
};

TEST_F(AdoQueryTest, SelectAllGivesTheColumnsAndRowsInFileOrder)
{
    open(kSelectAll);
    EXPECT_TRUE(connection_.Connected()) << "the first open connects";
    ASSERT_EQ(query_.FieldCount(), 3);
    EXPECT_EQ(query_.FieldName(0), QStringLiteral("编号"));
    EXPECT_EQ(query_.FieldName(1), QStringLiteral("标题"));
    EXPECT_EQ(query_.FieldName(2), QStringLiteral("内容"));
    EXPECT_EQ(query_.RecordCount(), 7);
    EXPECT_EQ(column(0), (QStringList{"21565", "21566", "21567", "21568", "21569", "21570", "21571"}));
    // Records count from 1; 0 is kept for a result without rows.
    EXPECT_EQ(query_.RecNo(), 1);
    EXPECT_FALSE(query_.Eof());

    open(QStringLiteral("Select 编号,标题,内容 from data"));
    EXPECT_EQ(query_.RecordCount(), 7);
    EXPECT_EQ(query_.FieldName(2), QStringLiteral("内容"));
}

TEST_F(AdoQueryTest, TitlesKeepEveryCharacter)
{
    open(kSelectAll);
    // The second title starts with a character beyond U+FFFF, which takes two UTF-16 units; others
    // hold an ideographic space, a line break and the wildcards of like. None may be trimmed,
    // split or replaced.
    EXPECT_EQ(column(1), (QStringList{QStringLiteral("王"), QString::fromUcs4(U"\U00020000姓"), QStringLiteral("李"),
                                      QStringLiteral("张\u3000三"), QStringLiteral("赵\r\n钱"),
                                      QStringLiteral("100%_x"), QStringLiteral("王")}));
}

TEST_F(AdoQueryTest, NullContentReadsEmptyButStaysNull)
{
    open(QStringLiteral("Select * from data where 编号 = 21567"));
    ASSERT_EQ(query_.RecordCount(), 1);
    // A null QString equals an empty one, so this comparison cannot tell NULL from empty text;
    // only FieldIsNull can.
    EXPECT_EQ(query_.FieldAsString(2), QString());
    EXPECT_TRUE(query_.FieldIsNull(2));

    open(QStringLiteral("Select * from data where 编号 = 21569"));
    EXPECT_EQ(query_.FieldAsString(2), QString());
    EXPECT_FALSE(query_.FieldIsNull(2)) << "empty text is not NULL";

    open(QStringLiteral("Select count(*) from data where 内容 is null"));
    EXPECT_EQ(query_.FieldAsString(0), "1");
}

TEST_F(AdoQueryTest, LongestMemoComesWhole)
{
    open(QStringLiteral("Select * from data where 编号 = 21568"));
    const QString digits = query_.FieldAsString(2);
    ASSERT_EQ(digits.size(), 15680);
    // The plain text is one repeated byte, so under ECB every block is the same.
    const QString block = digits.left(16);
    // 15680 characters make 980 blocks of 16. A part read from the wrong place shows up as a block
    // that differs from the first.
    for (qsizetype at = 0; at < digits.size(); at += 16)
        ASSERT_EQ(digits.mid(at, 16), block) << "block at " << at;
}

TEST_F(AdoQueryTest, BoundParameterWithLike)
{
    // Set before the statement is opened, because the value is bound when it runs.
    query_.SetParameter(QStringLiteral("kw"), QStringLiteral("%王%"));
    open(QStringLiteral("Select * from data where 标题 like :kw"));
    EXPECT_EQ(column(0), (QStringList{"21565", "21571"}));

    // The value is bound, never spliced into the statement.
    query_.SetParameter(QStringLiteral(":KW"), QStringLiteral("x' or '1'='1"));
    open(QStringLiteral("Select * from data where 标题 = :kw"));
    // Placed between quotes in the text, the value would have made the condition true for all
    // seven rows; bound, it is a title that no record has.
    EXPECT_EQ(query_.RecordCount(), 0);

    // With ! as the escape this reads as anything, a literal percent sign, anything. Only the
    // title 100%_x fits.
    query_.SetParameter(QStringLiteral("kw"), QStringLiteral("%!%%"));
    open(QStringLiteral("Select * from data where 标题 like :kw escape '!'"));
    EXPECT_EQ(column(0), QStringList{"21570"});

    query_.ClearParameters();
    // A parameter without a value is an error, not a silent NULL that would match nothing.
    EXPECT_THROW(open(QStringLiteral("Select * from data where 标题 like :kw")), EDatabaseError);
    EXPECT_FALSE(query_.Active());
}

TEST_F(AdoQueryTest, ClosedDatasetOperationsFailWithTheQueryName)
{
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"RecordCount", [&] { query_.RecordCount(); }},
        {"Eof", [&] { query_.Eof(); }},
        {"RecNo", [&] { query_.RecNo(); }},
        {"MoveBy", [&] { query_.MoveBy(1); }},
        {"FieldCount", [&] { query_.FieldCount(); }},
        {"FieldAsString", [&] { query_.FieldAsString(0); }},
        {"ValueAsString", [&] { query_.ValueAsString(0, 0); }},
    };
    // The second round finds the state left by the open and close at the end of the first.
    for (int round = 0; round < 2; ++round) {  // never opened, then opened and closed
        for (const auto& [name, operation] : operations) {
            try {
                operation();
                // Reached only when the operation returned normally; it records the failure and
                // lets the remaining operations run.
                ADD_FAILURE() << name << " did not throw";
            } catch (const EDatabaseError& error) {
                // The prefix is the name of a query constructed without one; other tests pass a
                // name of their own.
                EXPECT_EQ(error.Message(),
                          QStringLiteral("ADOQuery1: Cannot perform this operation on a closed dataset"))
                    << name;
            }
        }
        open(kSelectAll);
        query_.Close();
        query_.Close();  // closing a closed query does nothing
    }
}

TEST_F(AdoQueryTest, MoveByStopsAtTheEnds)
{
    open(kSelectAll);
    struct Step {
        int distance;
        int moved;
        int recNo;
        bool bof;
        bool eof;
    };
    // The steps run on one cursor, each starting where the last one ended. From record 3, a move
    // of 100 gets 4 records further to 7 and sets Eof; from 4, a move of -100 goes back 3 to
    // record 1 and sets Bof. A move of 0 leaves position and flags alone.
    const Step steps[] = {
        {2, 2, 3, false, false},   {100, 4, 7, false, true},   {1, 0, 7, false, true},
        {-3, -3, 4, false, false}, {-100, -3, 1, true, false}, {0, 0, 1, true, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.distance);
        EXPECT_EQ(query_.MoveBy(step.distance), step.moved);
        EXPECT_EQ(query_.RecNo(), step.recNo);
        EXPECT_EQ(query_.Bof(), step.bof);
        EXPECT_EQ(query_.Eof(), step.eof);
    }
    EXPECT_EQ(query_.FieldAsString(0), "21565");
    // A record number past the end is brought back to the last record, not refused.
    query_.SetRecNo(99);
    EXPECT_EQ(query_.RecNo(), 7);
    EXPECT_EQ(query_.FieldAsString(0), "21571");
}

TEST_F(AdoQueryTest, EmptyResultHasNoRowAndEof)
{
    query_.SetParameter(QStringLiteral("kw"), QStringLiteral("%不存在%"));
    open(QStringLiteral("Select * from data where 标题 like :kw"));
    EXPECT_EQ(query_.RecordCount(), 0);
    EXPECT_TRUE(query_.Eof());
    EXPECT_EQ(query_.RecNo(), 0);
    EXPECT_EQ(query_.MoveBy(5), 0);
    // The columns are known even without rows, so a list can still show its headings.
    EXPECT_EQ(query_.FieldCount(), 3);
    // With no current record a field reads as empty; it throws only when the dataset is closed.
    EXPECT_EQ(query_.FieldAsString(2), QString());
}

TEST_F(AdoQueryTest, SignalsFollowTheResult)
{
    // The spies must be in place before the open, or its signal would be missed.
    QSignalSpy opened(&query_, &TADOQuery::Opened);
    QSignalSpy closed(&query_, &TADOQuery::Closed);
    QSignalSpy moved(&query_, &TADOQuery::RecordChanged);
    open(kSelectAll);
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(closed.count(), 0) << "closing a closed query says nothing";
    query_.MoveBy(3);
    // From record 4 this is cut short at record 1. The signal carries the number of the record
    // reached, not the distance.
    query_.MoveBy(-10);
    query_.MoveBy(-1);  // already on the first row: no change
    ASSERT_EQ(moved.count(), 2);
    EXPECT_EQ(moved.at(0).at(0).toInt(), 4);
    EXPECT_EQ(moved.at(1).at(0).toInt(), 1);
    connection_.Close();
    EXPECT_EQ(closed.count(), 1) << "closing the connection closes its query";
    EXPECT_FALSE(query_.Active());
}

TEST_F(AdoQueryTest, StatementErrorsAreDatabaseErrors)
{
    // An unknown table, a syntax error and a second statement after the first: each must leave the
    // query closed.
    for (const char* statement :
         {"Select * from nosuchtable", "Selec * from data", "Select * from data; Select * from data"}) {
        EXPECT_THROW(open(QLatin1String(statement)), EDatabaseError) << statement;
        EXPECT_FALSE(query_.Active());
    }
    open(kSelectAll);  // the connection survives them
    EXPECT_EQ(query_.RecordCount(), 7);
}

TEST_F(AdoQueryTest, ColumnsAndExpressionsOverThemReadAlike)
{
    // A plain column's text comes from the loaded file as it lies; an
    // expression's is SQLite's own. Both must read the same.
    open(QStringLiteral("Select 标题, 标题 || '', 内容, 内容 || '', length(内容), typeof(内容) from data"));
    ASSERT_EQ(query_.RecordCount(), 7);
    EXPECT_EQ(column(0), column(1));
    EXPECT_EQ(column(2), column(3));
    for (int row = 0; row < query_.RecordCount(); ++row) {
        // The length of a NULL is NULL and reads as empty, not as 0, so that row is left out.
        if (query_.ValueAsString(row, 5) == QStringLiteral("null"))
            continue;
        // SQLite counts characters and QString counts UTF-16 units. The two agree only while no
        // content holds a character beyond U+FFFF, which matters when the fixture is extended.
        EXPECT_EQ(QString::number(query_.ValueAsString(row, 2).size()), query_.ValueAsString(row, 4)) << row;
        EXPECT_EQ(query_.ValueAsString(row, 5), QStringLiteral("text")) << row;
    }
}

TEST_F(AdoQueryTest, AResultOutlivesTheStatementsAfterIt)
{
    open(kSelectAll);
    const QStringList titles = column(1);
    const QStringList contents = column(2);
    TADOQuery other(QStringLiteral("ADOQuery2"));
    other.SetConnection(&connection_);
    // A sort, a computed text and a constant, all on the same connection, so that memory used for
    // the first result would be reused if it were not held for it.
    for (const char* statement :
         {"Select * from data order by 标题 desc", "Select 内容 || 'x' from data", "Select 1"}) {
        other.Close();
        other.SQL().Clear();
        other.SQL().Add(QString::fromUtf8(statement));
        other.Open();
    }
    other.Close();
    // Read again from the first query after the other one has closed, not from the lists kept
    // above.
    EXPECT_EQ(column(1), titles);
    EXPECT_EQ(column(2), contents);
}

TEST_F(AdoQueryTest, TheDatabaseCannotBeChangedWhileConnected)
{
    // A static cursor's rows are the file's as it was opened; statements
    // cannot make them differ from it.
    for (const char* statement :
         {"Insert into data values (1, 'x', 'y')", "Update data set 标题 = 'x'", "Delete from data"}) {
        EXPECT_THROW(open(QString::fromUtf8(statement)), EDatabaseError) << statement;
    }
    // After the refusals the connection must still work and show the old rows.
    open(kSelectAll);
    EXPECT_EQ(query_.RecordCount(), 7);
    EXPECT_EQ(query_.FieldAsString(1), QStringLiteral("王"));
}

TEST_F(AdoQueryTest, TextFunctionIsCachedPerArgumentUntilClose)
{
    // Captured by reference in the function below, so no statement may call that function after
    // the test body has ended.
    int calls = 0;
    connection_.RegisterTextFunction(QStringLiteral("Shout"), [&calls](const QString& text) {
        ++calls;
        return text.toUpper() + QStringLiteral("!");
    });
    open(QStringLiteral("Select Shout(标题), Shout(标题), Shout(内容) from data where 编号 = 21570"));
    EXPECT_EQ(query_.FieldAsString(0), QStringLiteral("100%_X!"));
    const int afterFirst = calls;
    EXPECT_EQ(afterFirst, 2) << "one call per distinct argument";
    // Seven rows hold six distinct titles. One was computed by the statement above, so five calls
    // are added to the two.
    open(QStringLiteral("Select count(*) from data where Shout(标题) = '100%_X!'"));
    EXPECT_EQ(query_.FieldAsString(0), "1");
    EXPECT_EQ(calls, 7) << "five new distinct titles; the repeated and the known one are cached";

    open(QStringLiteral("Select Shout(内容) is null from data where 编号 = 21567"));
    // The function is not called for a NULL, so the count stays at 7.
    EXPECT_EQ(query_.FieldAsString(0), "1") << "NULL in, NULL out";

    connection_.Close();
    // The registration survives the close, only the results do not: the title computed first is
    // computed once more.
    open(QStringLiteral("Select Shout(标题) from data where 编号 = 21570"));
    EXPECT_EQ(calls, 8) << "the cache went with the connection";
}

TEST_F(AdoQueryTest, TextFunctionResultsHoldInAnyOrderOfRows)
{
    int calls = 0;
    connection_.RegisterTextFunction(QStringLiteral("Shout"), [&calls](const QString& text) {
        ++calls;
        return text.toUpper() + QStringLiteral("!");
    });
    open(QStringLiteral("Select 标题, Shout(标题) from data order by 编号"));
    QStringList expected;
    for (const QString& title : column(0))
        expected << title.toUpper() + QStringLiteral("!");
    EXPECT_EQ(column(1), expected);
    // Taken after the first statement has seen every title, so any later increase means that a
    // cached result was missed.
    const int afterFirst = calls;
    // The cache is tried in the order it was filled first; other orders must
    // find the same results, uncomputed.
    for (const char* order :
         {"order by 编号 desc", "order by 标题", "where 编号 % 2 = 0 order by 编号", "order by 编号"}) {
        open(QStringLiteral("Select 标题, Shout(标题) from data ") + QString::fromUtf8(order));
        for (int row = 0; row < query_.RecordCount(); ++row)
            EXPECT_EQ(query_.ValueAsString(row, 1), query_.ValueAsString(row, 0).toUpper() + QStringLiteral("!"))
                << order;
    }
    EXPECT_EQ(calls, afterFirst);
}

TEST_F(AdoQueryTest, TextFunctionErrorFailsTheStatement)
{
    // The exception must not pass through SQLite's C code; it has to arrive as the statement's
    // error.
    connection_.RegisterTextFunction(QStringLiteral("Broken"),
                                     [](const QString&) -> QString { throw std::runtime_error("broken function"); });
    EXPECT_THROW(open(QStringLiteral("Select Broken(标题) from data")), EDatabaseError);
}

// More rows than a first read takes: the cube of the table, in a fixed order.
const QString kCube = QStringLiteral("Select a.编号, b.编号, c.标题 from data a, data b, data c");

TEST_F(AdoQueryTest, LargeResultsAreCountedWholeAndReadInOrderWhenAskedFor)
{
    // Taken from the plain table, as the measure for the joined rows below.
    const QStringList ids = [this] {
        open(kSelectAll);
        return column(0);
    }();
    // Counted by a count of the statement, with its parameter; by reading
    // it whole when the count cannot wrap it (the semicolon).
    struct Case {
        QString statement;
        int rows;
    };
    // Three joined tables of 7 rows give 7 * 7 * 7 = 343. The condition keeps 2 of the 7 titles in
    // the last one, so 7 * 7 * 2 = 98.
    for (const Case& each : {Case{kCube, 343}, Case{kCube + QStringLiteral(";"), 343},
                             Case{kCube + QStringLiteral(" where c.标题 like :p"), 98}}) {
        // Set for all three cases; a statement that does not name the parameter is not disturbed
        // by it.
        query_.SetParameter(QStringLiteral("p"), QStringLiteral("王"));
        open(each.statement);
        ASSERT_EQ(query_.RecordCount(), each.rows) << each.statement.toStdString();
        EXPECT_FALSE(query_.Eof());
        const int last = each.rows - 1;
        // Asking for the last row before any other makes the query read on to its end, after which
        // the first row must still be there.
        EXPECT_EQ(query_.ValueAsString(last, 0), ids.last()) << "the last row first";
        EXPECT_EQ(query_.ValueAsString(last, 1), ids.last());
        EXPECT_EQ(query_.ValueAsString(0, 0), ids.first());
        EXPECT_EQ(query_.ValueAsString(each.rows, 0), QString()) << "no row past the count";
        // From record 1 of 343 only 342 steps are possible, and that is the distance returned.
        EXPECT_EQ(query_.MoveBy(each.rows + 5), last);
        EXPECT_TRUE(query_.Eof());
        EXPECT_EQ(query_.RecNo(), each.rows);
        EXPECT_EQ(query_.FieldAsString(0), ids.last());
    }
    open(kCube);
    const QStringList cube = column(1);
    // The second column moves on once the third table has gone through its 7 rows, and starts over
    // after 49. Row 50 gives 50 / 7 = 7 and 7 % 7 = 0, the first id.
    for (int row = 0; row < cube.size(); ++row)
        ASSERT_EQ(cube.at(row), ids.at((row / 7) % 7)) << row;
}

TEST_F(AdoQueryTest, AStatementThatFiltersItsRowsRunsItsConditionOncePerRow)
{
    // A text score is computed on every call: the count, if one ran, would
    // ask again for every row.
    int calls = 0;
    connection_.RegisterTextScore(QStringLiteral("Wanted"), [&calls](std::string_view title, std::string_view) {
        ++calls;
        return title != "李" ? 1 : 0;
    });
    open(kCube + QStringLiteral(" where Wanted(c.标题, '')"));
    // One title in seven is turned away, which leaves 7 * 7 * 6 = 294 rows.
    EXPECT_EQ(query_.RecordCount(), 294);
    EXPECT_EQ(query_.ValueAsString(293, 2), QStringLiteral("王"));
    // One call for each joined row, even after the count and the last row were asked for. A
    // separate count would have made it 686.
    EXPECT_EQ(calls, 343);
}

// The cores this thread may run on, as the connection counts them.
int UsableCores()
{
    // Asks for the thread's own mask and not the machine's core count, because a pinned thread or
    // a restricted container may use fewer. If the call fails, one core is assumed.
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

// Runs the thread on its first allowed core until it goes.
class OneCore {
public:
    // Takes the lowest core in the present mask, since core 0 may not be among those allowed.
    // Threads started while this object lives inherit the restriction.
    OneCore()
    {
        CPU_ZERO(&saved_);
        sched_getaffinity(0, sizeof saved_, &saved_);
        cpu_set_t one;
        CPU_ZERO(&one);
        for (std::size_t cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &saved_)) {
                CPU_SET(cpu, &one);
                break;
            }
        }
        sched_setaffinity(0, sizeof one, &one);
    }
    // Without the restore, later tests in the same process would run as on a one-core machine and
    // skip their other branch.
    ~OneCore() { sched_setaffinity(0, sizeof saved_, &saved_); }
    // A copy going out of scope would lift the restriction too early.
    OneCore(const OneCore&) = delete;
    OneCore& operator=(const OneCore&) = delete;

private:
    cpu_set_t saved_;
};

// Adds a function that records how often and on which threads it was called. Results may be
// computed on several threads at once, so the counter and the set are changed only under the
// mutex.
class WholeColumnTest : public AdoQueryTest {
protected:
    // Shout, computed ahead for the whole column; refuses the content of
    // record `refused`, if given.
    void registerShout(const QString& refused = {})
    {
        connection_.RegisterTextFunction(
            QStringLiteral("Shout"),
            [this, refused](const QString& text) {
                const std::lock_guard lock(mutex_);
                ++calls_;
                threads_.insert(std::this_thread::get_id());
                // The first test is needed: without it the default empty string would match the
                // empty content of 21569 and refuse that record.
                if (!refused.isEmpty() && text == refused)
                    throw std::runtime_error("refused");
                return text.toUpper() + QStringLiteral("!");
            },
            TADOConnection::TextFunctionAhead::WholeColumn);
    }

    // Gives the six contents that are not NULL, the values for which the function can be called.
    // The empty one is among them.
    QStringList contents()
    {
        open(QStringLiteral("Select 内容 from data where 内容 is not null"));
        QStringList all = column(0);
        connection_.Close();  // a fresh cache
        return all;
    }

    std::mutex mutex_;
    int calls_ = 0;
    std::set<std::thread::id> threads_;
};

TEST_F(WholeColumnTest, TheFirstCallComputesTheColumnThenEveryResultIsKnown)
{
    const QStringList all = contents();
    registerShout();
    open(QStringLiteral("Select Shout(内容) from data where 编号 = 21565"));
    EXPECT_EQ(query_.FieldAsString(0), all.first().toUpper() + QStringLiteral("!"));
    // The statement asks for one record, yet with several cores all six contents are computed by
    // the time it is done.
    EXPECT_EQ(calls_, UsableCores() > 1 ? all.size() : 1) << "ahead on more cores than one, as asked on one";
    open(QStringLiteral("Select Shout(内容) from data where 内容 is not null"));
    QStringList expected;
    for (const QString& text : all)
        expected << text.toUpper() + QStringLiteral("!");
    EXPECT_EQ(column(0), expected);
    // With one core the count depends on what each statement asked for, so only the results are
    // compared there.
    if (UsableCores() > 1) {
        EXPECT_EQ(calls_, all.size()) << "nothing computed twice";
    }
}

TEST_F(WholeColumnTest, OnOneCoreEveryResultIsComputedWhenAskedForOnTheAskingThread)
{
    const QStringList all = contents();
    // Pinned before the function is registered and the connection opened again, so that the
    // connection finds a single core. It stays so to the end of the test.
    const OneCore pinned;
    registerShout();
    open(QStringLiteral("Select Shout(内容) from data where 编号 = 21565"));
    EXPECT_EQ(query_.FieldAsString(0), all.first().toUpper() + QStringLiteral("!"));
    EXPECT_EQ(calls_, 1);
    // No helper thread may have run the function, not even for the one result.
    EXPECT_EQ(threads_, std::set<std::thread::id>{std::this_thread::get_id()});
}

TEST_F(WholeColumnTest, ARefusedResultFailsTheStatementThatAsksForIt)
{
    const QStringList all = contents();
    registerShout(all.last());
    // The refused content belongs to another record. Even if it was computed ahead and failed,
    // that must not harm a statement that does not ask for it.
    open(QStringLiteral("Select Shout(内容) from data where 编号 = 21565"));
    EXPECT_EQ(query_.FieldAsString(0), all.first().toUpper() + QStringLiteral("!"));
    // This one reaches the last record, whose result is the refused one.
    EXPECT_THROW(open(QStringLiteral("Select Shout(内容) from data")), EDatabaseError);
}

// Adds nothing to the fixture; it groups the tests of the connection and its file under a name of
// their own.
class AdoConnectionTest : public AdoQueryTest {};

TEST_F(AdoConnectionTest, HoldsTheSharedLockWhileConnected)
{
    open(kSelectAll);
    ExclusiveFile writer;
    EXPECT_FALSE(writer.Create(copy_.path()));
    // Read directly after the failed call, before the next file operation can replace the error.
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    EXPECT_FALSE(DeleteFile(copy_.path()));

    query_.Close();
    EXPECT_FALSE(DeleteFile(copy_.path())) << "a closed query leaves the connection open";
    // The connection holds the lock, not the query, so only this releases the file.
    connection_.Close();
    EXPECT_FALSE(connection_.Connected());
    EXPECT_TRUE(DeleteFile(copy_.path())) << "released at Close";
}

TEST_F(AdoConnectionTest, CloseAndReconnect)
{
    connection_.Close();  // never connected: nothing happens
    open(kSelectAll);
    connection_.Close();
    connection_.Close();
    open(kSelectAll);
    EXPECT_EQ(query_.RecordCount(), 7);

    // A second connection in the same process, with a query of its own on the same file.
    TADOConnection second;
    second.SetConnectionString(copy_.connectionString());
    TADOQuery other(QStringLiteral("ADOQuery2"));
    other.SetConnection(&second);
    other.SQL().Add(kSelectAll);
    other.Open();
    EXPECT_EQ(other.RecordCount(), 7) << "readers share the file";
    second.Close();
    EXPECT_TRUE(query_.Active()) << "the first connection is not disturbed";
    // POSIX record locks of a process are all dropped when it closes any descriptor of the file.
    // The first connection must keep its hold although the second has just closed the same file.
    EXPECT_FALSE(DeleteFile(copy_.path()));
}

TEST_F(AdoConnectionTest, AFileBeingWrittenCannotBeOpened)
{
    LockHolder writer(copy_.path(), LockHolder::Mode::Write);
    // Without the lock in place the open would succeed and the test would blame the provider.
    ASSERT_TRUE(writer.Locked());
    try {
        open(kSelectAll);
        ADD_FAILURE() << "opened";
    } catch (const EDatabaseError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Could not use '%1'; file already in use.").arg(copy_.path()));
    }
    EXPECT_FALSE(connection_.Connected());
}

TEST_F(AdoConnectionTest, ConnectionStringErrors)
{
    // A missing provider is reported like an unknown one. For a folder in place of a file the
    // message is left empty, which means that any database error will do.
    const struct {
        QString text;
        QString message;
    } cases[] = {
        {QString(), QStringLiteral("Missing Connection or ConnectionString")},
        {QStringLiteral("Provider=SQLOLEDB;Data Source=x"),
         QStringLiteral("Provider cannot be found. It may not be properly installed.")},
        {QStringLiteral("Data Source=") + copy_.path(),
         QStringLiteral("Provider cannot be found. It may not be properly installed.")},
        {QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False"),
         QStringLiteral("No Data Source in the connection string.")},
        {QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1/missing.mdb").arg(copy_.folder()),
         QStringLiteral("Could not find file '%1/missing.mdb'.").arg(copy_.folder())},
        {QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(copy_.folder()), QString()},
        {QStringLiteral("garbage"),
         QStringLiteral("Format of the initialization string does not conform to the OLE DB standard.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        TADOConnection connection;
        connection.SetConnectionString(c.text);
        try {
            connection.Open();
            ADD_FAILURE() << "opened";
        } catch (const EDatabaseError& error) {
            if (!c.message.isEmpty()) {
                EXPECT_EQ(error.Message(), c.message);
            }
        }
        // A failed open must not leave the connection half open, whatever the cause.
        EXPECT_FALSE(connection.Connected());
    }
}

TEST_F(AdoConnectionTest, ConnectionStringKeysIgnoreCaseAndQuotes)
{
    // Between them the three strings vary the case of keys and provider name, spaces around keys
    // and values, a closing semicolon, both kinds of quotes and the order of the keys.
    for (const QString& text :
         {QStringLiteral("provider=microsoft.jet.oledb.4.0;data source=%1").arg(copy_.path()),
          QStringLiteral(" PROVIDER = Microsoft.Jet.OLEDB.4.0 ; Data Source = \"%1\" ;").arg(copy_.path()),
          QStringLiteral("Persist Security Info=False;Data Source='%1';Provider=Microsoft.Jet.OLEDB.4.0")
              .arg(copy_.path())}) {
        TADOConnection connection;
        connection.SetConnectionString(text);
        EXPECT_NO_THROW(connection.Open()) << text.toStdString();
        EXPECT_TRUE(connection.Connected());
    }
}

TEST_F(AdoConnectionTest, QueryWithoutConnectionFails)
{
    TADOQuery lonely;
    lonely.SQL().Add(kSelectAll);
    // Without a connection the open must end in a database error the program can report, not in a
    // crash.
    EXPECT_THROW(lonely.Open(), EDatabaseError);
}

TEST_F(AdoConnectionTest, EmptyTableOpens)
{
    // Uses its own copy and connection; those of the fixture stay closed.
    DatabaseCopy empty(QStringLiteral(EMPTY_RECORDS_MDB));
    ASSERT_TRUE(empty.ok());
    TADOConnection connection;
    connection.SetConnectionString(empty.connectionString());
    TADOQuery query;
    query.SetConnection(&connection);
    query.SQL().Add(kSelectAll);
    query.Open();
    EXPECT_EQ(query.RecordCount(), 0);
    EXPECT_TRUE(query.Eof());
    // An empty table still has its three columns, so the statement is a result without rows and
    // not an error.
    EXPECT_EQ(query.FieldCount(), 3);
}

TEST_F(AdoConnectionTest, SecondProcessHoldingTheFileDoesNotStopReaders)
{
    // The default mode is one that readers tolerate, unlike the Write mode used above.
    LockHolder other(copy_.path());
    ASSERT_TRUE(other.Locked());
    open(kSelectAll);
    EXPECT_EQ(query_.RecordCount(), 7);
}

}  // namespace
