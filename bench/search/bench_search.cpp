// Detail view and keyword search on the embedded database, offscreen.
//
// Click: the cell click on the longest record, beside setting that text into
// the memo directly, the same click after a search, with its hits marked, and
// in Taiwan's script, converted.
// Search: a full-table search on a fresh connection (cold: every record
// deciphered and folded) and again (warm: the connection's cache), beside the
// same statement over texts only case-folded (no traditional-to-simplified
// folding), a search by pinyin and one by a spelling used abroad, and SQLite running the same LIKE over a table
// that already holds the shown texts; the statement without its order, which
// the ranking is held to; the connection's open time, and the open with
// every record read, which the cold search is held to; and the cold search's
// wall time beside the CPU time of all its threads. The benchmarks may run in any order
// (--benchmark_enable_random_interleaving=true).

#include "BenchmarkRun.h"
#include "Unit1.h"
#include "ado/ADODB.h"
#include "store/SearchText.h"
#include "store/ShownText.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

const QString kKeyword = QStringLiteral("张");
const QString kPinyinKeyword = QStringLiteral("zhang");
// Read through every system before Hong Kong's spelling finds 张.
const QString kSpellingKeyword = QStringLiteral("Cheung");
const QString kMarkedKeyword = QStringLiteral("示例");  // in nearly every stand-in text, many times

// The search as it was before folding: case only. Registered by the bench
// under names of its own, with a cache of its own on the same connection.
const QString kUnfoldedStatement = QStringLiteral("Select 编号,标题,内容 from data"
                                                  " where UnfoldedTitle(标题) like :pattern escape '\\'"
                                                  " or UnfoldedShownText(内容) like :pattern escape '\\'");

struct Fixture {
    QTemporaryDir runtime;
    std::unique_ptr<TForm1> form;
    int longestRow = 0;  // 1-based
    QString longestId;
    double cipherBytes = 0;  // all stored contents, as bytes of cipher text
    QString longestText;
    sqlite3* shown = nullptr;  // table data with the shown texts in 内容

    Fixture();
    ~Fixture() { sqlite3_close(shown); }
};

void Check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

Fixture::Fixture()
{
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    SetMessageBoxHook(
        [](const QString&, const QString& text) { std::fprintf(stderr, "message: %s\n", text.toUtf8().constData()); });
    form = std::make_unique<TForm1>();
    form->DoCreate();
    form->show();

    TADOQuery& query = *form->ADOQuery1;
    Check(sqlite3_open(":memory:", &shown), shown);
    Check(sqlite3_exec(shown, "create table data (编号 integer primary key, 标题 text, 内容 text)", nullptr, nullptr,
                       nullptr),
          shown);
    sqlite3_stmt* insert = nullptr;
    Check(sqlite3_prepare_v2(shown, "insert into data values (?1, ?2, ?3)", -1, &insert, nullptr), shown);
    for (int row = 0; row < query.RecordCount(); ++row) {
        const QString stored = query.ValueAsString(row, 2);
        const QString text = ShownText(stored);
        cipherBytes += static_cast<double>(stored.size()) / 2;
        if (text.size() > longestText.size()) {
            longestText = text;
            longestRow = row + 1;
            longestId = query.ValueAsString(row, 0);
        }
        const QByteArray title = query.ValueAsString(row, 1).toUtf8();
        const QByteArray body = text.toUtf8();
        sqlite3_bind_int(insert, 1, query.ValueAsString(row, 0).toInt());
        sqlite3_bind_text(insert, 2, title.constData(), static_cast<int>(title.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, body.constData(), static_cast<int>(body.size()), SQLITE_TRANSIENT);
        Check(sqlite3_step(insert), shown);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    form->ADOConnection1->RegisterTextFunction(QStringLiteral("UnfoldedTitle"),
                                               [](const QString& title) { return title.toCaseFolded(); });
    form->ADOConnection1->RegisterTextFunction(
        QStringLiteral("UnfoldedShownText"), [](const QString& content) { return ShownText(content).toCaseFolded(); });
}

// Made on first use, and gone before the application object.
std::unique_ptr<Fixture> TheFixture;

Fixture& Shared()
{
    if (!TheFixture)
        TheFixture = std::make_unique<Fixture>();
    return *TheFixture;
}

void BM_CellClick(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state) {
        f.form->ADOQuery1->SetRecNo(f.longestRow);
        f.form->DBGrid1->OnCellClick(f.form->DBGrid1->Columns(1));
    }
    if (f.form->Memo_Info->Text() != f.longestText)
        state.SkipWithError("the click did not show the longest record");
    state.counters["chars"] = static_cast<double>(f.longestText.size());
}

// The same click in Taiwan's script: the record converted by OpenCC as it
// is shown (the conversion loaded before).
void BM_CellClickConverted(benchmark::State& state)
{
    Fixture& f = Shared();
    f.form->SetReaderScript(ReaderScript::Taiwan);
    f.form->ADOQuery1->SetRecNo(f.longestRow);
    f.form->DBGrid1->OnCellClick(f.form->DBGrid1->Columns(1));
    for (auto _ : state) {
        f.form->ADOQuery1->SetRecNo(f.longestRow);
        f.form->DBGrid1->OnCellClick(f.form->DBGrid1->Columns(1));
    }
    if (f.form->Memo_Info->Text() == f.longestText || f.form->Memo_Info->Text().size() < f.longestText.size())
        state.SkipWithError("the click did not show the longest record converted");
    f.form->SetReaderScript(ReaderScript::Simplified);
}

void BM_MemoSetText(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state)
        f.form->Memo_Info->SetText(f.longestText);
}

// After a search for kMarkedKeyword, the click on the longest record: its
// text shown with every hit marked.
void BM_CellClickMarked(benchmark::State& state)
{
    Fixture& f = Shared();
    f.form->searchkeyword->SetText(kMarkedKeyword);
    f.form->Button_SearchClick(f.form->Button_Search);
    TADOQuery& query = *f.form->ADOQuery1;
    int row = 0;
    while (row < query.RecordCount() && query.ValueAsString(row, 0) != f.longestId)
        ++row;
    if (row == query.RecordCount()) {
        state.SkipWithError("the search did not find the longest record");
        return;
    }
    for (auto _ : state) {
        query.SetRecNo(row + 1);
        f.form->DBGrid1->OnCellClick(f.form->DBGrid1->Columns(1));
    }
    if (f.form->Memo_Info->Text() != f.longestText)
        state.SkipWithError("the click did not show the longest record");
    state.counters["hits"] = static_cast<double>(f.longestText.count(kMarkedKeyword));
    f.form->Button_RefreshClick(f.form->Button_Refresh);
}

// Closing the connection closes the list's query too: each benchmark that
// does leaves the list open again, so that they may run in any order.
void ReopenList(Fixture& f)
{
    f.form->Button_RefreshClick(f.form->Button_Refresh);
}

void Search(Fixture& f, benchmark::State& state, const QString& keyword = kKeyword)
{
    f.form->searchkeyword->SetText(keyword);
    f.form->Button_SearchClick(f.form->Button_Search);
    state.counters["hits"] = f.form->ADOQuery1->RecordCount();
}

void BM_SearchCold(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        f.form->ADOConnection1->Close();  // drops the deciphered texts
        f.form->ADOConnection1->Open();
        state.ResumeTiming();
        Search(f, state);
    }
    ReopenList(f);
    state.counters["cipher_bytes_per_s"] =
        benchmark::Counter(f.cipherBytes, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_SearchWarm(benchmark::State& state)
{
    Fixture& f = Shared();
    Search(f, state);
    for (auto _ : state)
        Search(f, state);
}

void BM_SearchWarmPinyin(benchmark::State& state)
{
    Fixture& f = Shared();
    Search(f, state, kPinyinKeyword);
    for (auto _ : state)
        Search(f, state, kPinyinKeyword);
}

void BM_SearchWarmSpelling(benchmark::State& state)
{
    Fixture& f = Shared();
    Search(f, state, kSpellingKeyword);
    for (auto _ : state)
        Search(f, state, kSpellingKeyword);
}

// The search statement alone, without the handler's grid and status line,
// warm or each time on a fresh connection. kKeyword is the same folded or not,
// so both statements take the same pattern.
void Statement(benchmark::State& state, const QString& statement, bool cold)
{
    Fixture& f = Shared();
    TADOQuery query(QStringLiteral("Bench"));
    query.SetConnection(f.form->ADOConnection1.get());
    query.SQL().Add(statement);
    query.SetParameter(QStringLiteral("pattern"), ContainingPattern(SearchTerm(kKeyword)));
    if (statement.contains(QLatin1String(":term")))
        query.SetParameter(QStringLiteral("term"), SearchTerm(kKeyword));
    query.Open();
    for (auto _ : state) {
        query.Close();
        if (cold) {
            state.PauseTiming();
            f.form->ADOConnection1->Close();
            f.form->ADOConnection1->Open();
            state.ResumeTiming();
        }
        query.Open();
    }
    state.counters["hits"] = query.RecordCount();
    query.Close();
    if (cold)
        ReopenList(f);
}

// The search statement without its order: what the ranking is held to.
QString UnrankedStatement()
{
    return kSearchStatement.left(kSearchStatement.indexOf(QLatin1String(" order by")));
}

// Folded as the program searches, and only case-folded as it did before.
void BM_SearchStatementWarm(benchmark::State& state)
{
    Statement(state, kSearchStatement, false);
}

void BM_SearchStatementWarmUnranked(benchmark::State& state)
{
    Statement(state, UnrankedStatement(), false);
}

void BM_SearchStatementWarmUnfolded(benchmark::State& state)
{
    Statement(state, kUnfoldedStatement, false);
}

void BM_SearchStatementCold(benchmark::State& state)
{
    Statement(state, kSearchStatement, true);
}

void BM_SearchStatementColdUnfolded(benchmark::State& state)
{
    Statement(state, kUnfoldedStatement, true);
}

void BM_SqliteLikeOverShownTexts(benchmark::State& state)
{
    Fixture& f = Shared();
    sqlite3_stmt* select = nullptr;
    Check(sqlite3_prepare_v2(
              f.shown, "select 编号,标题,内容 from data where 标题 like ?1 escape '\\' or 内容 like ?1 escape '\\'", -1,
              &select, nullptr),
          f.shown);
    const QByteArray pattern = ContainingPattern(SearchTerm(kKeyword)).toUtf8();
    int hits = 0;
    for (auto _ : state) {
        sqlite3_bind_text(select, 1, pattern.constData(), static_cast<int>(pattern.size()), SQLITE_STATIC);
        hits = 0;
        while (sqlite3_step(select) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(select, 2));
            ++hits;
        }
        sqlite3_reset(select);
    }
    sqlite3_finalize(select);
    state.counters["hits"] = hits;
}

void BM_ConnectionOpen(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        f.form->ADOConnection1->Close();
        state.ResumeTiming();
        f.form->ADOConnection1->Open();
    }
    ReopenList(f);
}

// Opening reads no record; the cold search reads them all, so it is held to
// the open with every value of every record read.
void BM_ConnectionOpenReadingEveryRecord(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        f.form->ADOConnection1->Close();
        state.ResumeTiming();
        TADOQuery every;
        every.SetConnection(f.form->ADOConnection1.get());
        every.SQL().Add(QStringLiteral("Select count(编号), count(标题), count(内容) from data"));
        every.Open();
        benchmark::DoNotOptimize(every.FieldAsString(2));
    }
    ReopenList(f);
}

BENCHMARK(BM_CellClick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CellClickConverted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemoSetText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CellClickMarked)->Unit(benchmark::kMicrosecond);
// CPU time of the whole process, so that the work of every core counts.
BENCHMARK(BM_SearchCold)->Unit(benchmark::kMillisecond)->Iterations(10)->MeasureProcessCPUTime();
BENCHMARK(BM_SearchWarm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchWarmPinyin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchWarmSpelling)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchStatementWarm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchStatementWarmUnranked)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchStatementWarmUnfolded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchStatementCold)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SearchStatementColdUnfolded)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SqliteLikeOverShownTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConnectionOpen)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ConnectionOpenReadingEveryRecord)->Unit(benchmark::kMillisecond)->Iterations(10);

// Keeps each benchmark's real and CPU time per iteration for the ratios; on a
// shared machine the CPU times are the steadier pair.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Times {
        double real;
        double cpu;
    };
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!RunFailed(run))
                times[run.benchmark_name()] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
    }
    std::map<std::string, Times> times;
};

void PrintRatio(const RatioReporter& reporter, const char* what, const std::string& ours, const std::string& yardstick,
                const char* goal)
{
    const auto a = reporter.times.find(ours);
    const auto b = reporter.times.find(yardstick);
    if (a == reporter.times.end() || b == reporter.times.end())
        return;
    std::printf("%-36s real %6.2fx  cpu %6.2fx  (%s)\n", what, a->second.real / b->second.real,
                a->second.cpu / b->second.cpu, goal);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    Application->Title = QStringLiteral("Kelvaro V1.0");
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    PrintRatio(reporter, "cell click / memo set text", "BM_CellClick", "BM_MemoSetText", "for information");
    PrintRatio(reporter, "warm search / SQLite LIKE", "BM_SearchWarm", "BM_SqliteLikeOverShownTexts", "goal <= 1.2x");
    PrintRatio(reporter, "ranked / unranked statement", "BM_SearchStatementWarm", "BM_SearchStatementWarmUnranked",
               "goal <= 1.2x");
    PrintRatio(reporter, "warm pinyin search / SQLite LIKE", "BM_SearchWarmPinyin", "BM_SqliteLikeOverShownTexts",
               "goal <= 1.5x");
    PrintRatio(reporter, "warm spelling search / SQLite LIKE", "BM_SearchWarmSpelling", "BM_SqliteLikeOverShownTexts",
               "goal <= 1.5x");
    PrintRatio(reporter, "warm statement alone / SQLite LIKE", "BM_SearchStatementWarm", "BM_SqliteLikeOverShownTexts",
               "for information");
    PrintRatio(reporter, "unfolded statement / SQLite LIKE", "BM_SearchStatementWarmUnfolded",
               "BM_SqliteLikeOverShownTexts", "for information");
    PrintRatio(reporter, "folded / unfolded statement", "BM_SearchStatementWarm", "BM_SearchStatementWarmUnfolded",
               "for information");
    PrintRatio(reporter, "folded / unfolded cold statement", "BM_SearchStatementCold/iterations:5",
               "BM_SearchStatementColdUnfolded/iterations:5", "goal <= 1.5x");
    PrintRatio(reporter, "marked click / plain click", "BM_CellClickMarked", "BM_CellClick", "for information");
    PrintRatio(reporter, "converted click / plain click", "BM_CellClickConverted", "BM_CellClick", "goal <= 1.2x");
    PrintRatio(reporter, "cold search / open reading all", "BM_SearchCold/iterations:10/process_time",
               "BM_ConnectionOpenReadingEveryRecord/iterations:10", "goal <= 1x");
    PrintRatio(reporter, "cold search / connection open", "BM_SearchCold/iterations:10/process_time",
               "BM_ConnectionOpen/iterations:10", "for information");
    if (const auto click = reporter.times.find("BM_CellClick"); click != reporter.times.end())
        std::printf("%-36s real %8.1f us\n", "cell click on the longest record", click->second.real);
    if (const auto click = reporter.times.find("BM_CellClickMarked"); click != reporter.times.end())
        std::printf("%-36s real %8.1f us\n", "marked click on the longest record", click->second.real);
    PrintRatio(reporter, "warm search / cold search", "BM_SearchWarm", "BM_SearchCold/iterations:10/process_time",
               "goal <= 1x");
    if (const auto cold = reporter.times.find("BM_SearchCold/iterations:10/process_time"); cold != reporter.times.end())
        std::printf("%-36s real %6.2fx  (goal <= 0.4x on 4 or more cores)\n", "cold search wall / cpu time",
                    cold->second.real / cold->second.cpu);
    if (TheFixture)
        TheFixture->form->Close();
    TheFixture.reset();
    benchmark::Shutdown();
    return 0;
}
