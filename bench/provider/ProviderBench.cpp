// How long the provider takes to open a database (read, check, libmdb, the
// snapshot) compared with mdb-export writing the same table as CSV, and how
// long the whole table's statement then takes. The ratio provider / mdb-export
// is printed at the end; the goal is at most 1.0.
#include "BenchmarkRun.h"
#include "ado/ADODB.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string databasePath = KELVARO_BENCH_DEFAULT_MDB;
std::string tableName = "data";

// A connection to the database and a query on it of "<select> from <table>".
struct TableQuery {
    explicit TableQuery(const char* select)
    {
        connection.SetConnectionString(
            QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Persist Security Info=False")
                .arg(QFile::decodeName(databasePath.c_str())));
        query.SetConnection(&connection);
        query.SQL().Add(QStringLiteral("%1 from \"%2\"").arg(QLatin1String(select), QString::fromStdString(tableName)));
    }
    TADOConnection connection;
    TADOQuery query;
};

void ProviderOpen(benchmark::State& state)
{
    TableQuery t("Select count(*)");
    for (auto _ : state) {
        t.query.Open();  // connects: the file checked and its rows found, none decoded yet
        benchmark::DoNotOptimize(t.query.FieldAsString(0));
        t.connection.Close();
    }
}

// The whole table's statement on a connected connection: every row of the
// result, as the program's start-up opens its list.
void ListOpen(benchmark::State& state)
{
    TableQuery t("Select *");
    t.query.Open();
    for (auto _ : state) {
        t.query.Close();
        t.query.Open();
        benchmark::DoNotOptimize(t.query.RecordCount());
    }
}

// mdb-export as a process, its CSV thrown away.
bool runMdbExport()
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string program = KELVARO_MDB_EXPORT;
    char* argv[] = {program.data(), databasePath.data(), tableName.data(), nullptr};
    pid_t child = 0;
    const int rc = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return rc == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void MdbExport(benchmark::State& state)
{
    for (auto _ : state) {
        if (!runMdbExport()) {
            state.SkipWithError("mdb-export failed");
            break;
        }
    }
}

BENCHMARK(ProviderOpen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ListOpen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(MdbExport)->Unit(benchmark::kMillisecond)->UseRealTime();

// The console report, plus the real time per iteration of each benchmark.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !RunFailed(run))
                milliseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> milliseconds;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (argc > 1)
        databasePath = argv[1];
    if (argc > 2)
        tableName = argv[2];
    std::printf("database: %s, table: %s\n", databasePath.c_str(), tableName.c_str());
    try {
        TADOConnection probe;
        probe.SetConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1")
                                      .arg(QFile::decodeName(databasePath.c_str())));
        probe.Open();
    } catch (const EDatabaseError& error) {
        std::fprintf(stderr, "cannot open the database: %s\n", error.what());
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto provider = reporter.milliseconds.find("ProviderOpen/real_time");
    const auto exporter = reporter.milliseconds.find("MdbExport/real_time");
    if (provider == reporter.milliseconds.end() || exporter == reporter.milliseconds.end() || exporter->second <= 0)
        return 1;
    std::printf("provider open / mdb-export: %.3f (goal <= 1.0)\n", provider->second / exporter->second);
    return 0;
}
