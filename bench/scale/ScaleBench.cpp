// bench_scale: how the costs grow with the database. Makes 1x, 10x and 100x
// databases with kelvaro-mkdb from the stand-in source (every copy's texts
// distinct) and measures on each: the write against mdb-export reading it
// back, the program's start to first paint and peak memory, the warm and cold
// search against SQLite's LIKE over the shown texts, folded (traditional as
// simplified) and only case-folded, and the cell click on the longest record,
// plain and with hits marked; and the first search's wall time beside its CPU
// time on all cores. Prints every figure with its ratio and goal.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ChildRun.h"
#include "ScaleSource.h"

namespace {

// Must stay ascending: main stops at the first scale above the requested one, and Print sets the
// larger scales against 1x.
constexpr int kScales[] = {1, 10, 100};
constexpr char kMarker[] = "kelvaro: first paint";
// Start-up's peak memory at 100x when every row was read before the first paint.
constexpr double kEarlierPeakMiB = 184;

// Takes a copy, since it sorts. For an even count it returns the upper of the two middle values,
// so 1, 2, 3, 4 gives 3; an empty list gives 0.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double MiB(double kib)
{
    return kib / 1024.0;
}

// The figures of one scale. Times are medians in seconds, and the peaks are the highest of the
// runs, in MiB.
struct Figures {
    double fileMiB = 0;
    double write = 0, read = 0, writePeakMiB = 0;
    double paint = 0, paintPeakMiB = 0;
    std::map<std::string, double> search;  // from bench_search's summary lines
};

// "name   real   1.23x ..." or "name   real   45.6 us"
std::map<std::string, double> SummaryLines(const std::string& out)
{
    std::map<std::string, double> found;
    std::size_t start = 0;
    while (start < out.size()) {
        // A last line without a newline ends at the text's end, since find's npos is larger than
        // the size.
        const std::size_t end = std::min(out.find('\n', start), out.size());
        const std::string line = out.substr(start, end - start);
        start = end + 1;
        const std::size_t real = line.find(" real ");
        // Lines starting with BM_ are the benchmarks' own rows, not summary lines.
        if (real == std::string::npos || line.rfind("BM_", 0) == 0)
            continue;
        // Searching back from the space before "real" drops the padding after the name. The number
        // is read from 6 characters on, the length of " real ": strtod skips further spaces and
        // stops at the unit, so "warm search / cold search   real   0.85x" stores 0.85 under "warm
        // search / cold search".
        const std::size_t nameEnd = line.find_last_not_of(' ', real);
        char* parsed = nullptr;
        const double value = std::strtod(line.c_str() + real + 6, &parsed);
        // When strtod finds no number it leaves the end pointer at its start, and the line is
        // passed over.
        if (nameEnd != std::string::npos && parsed != line.c_str() + real + 6)
            found[line.substr(0, nameEnd + 1)] = value;
    }
    return found;
}

// Runs the steps in the order they depend on each other: the write makes the database that the
// export, the start-up and the search program then use. A failed step gives nullopt, so no
// half-filled figures reach Print.
std::optional<Figures> Measure(const QString& source, const QString& mdb, const QString& runtime, int scale)
{
    Figures f;
    // The largest scale is written and read only once to limit the time. Start-up gets two runs
    // more, so the counts are 1 or 3 and 3 or 5, all odd, and each median is a value really
    // measured.
    const int runs = scale >= 100 ? 1 : 3;
    std::vector<double> writes;
    std::vector<double> reads;
    std::vector<double> paints;
    for (int i = 0; i < runs; ++i) {
        const ChildRun w = RunChild({MKDB_PROGRAM, source.toStdString(), mdb.toStdString()});
        // The export's CSV is not kept, but RunChild still reads it all, so the export's time
        // includes handing its output over.
        const ChildRun r = RunChild({"mdb-export", mdb.toStdString(), "data"}, {}, nullptr, false);
        if (w.exitCode != 0 || r.exitCode != 0)
            return std::nullopt;
        writes.push_back(w.seconds);
        reads.push_back(r.seconds);
        f.writePeakMiB = std::max(f.writePeakMiB, MiB(static_cast<double>(w.maxRssKiB)));
    }
    f.write = Median(writes);
    f.read = Median(reads);
    f.fileMiB = static_cast<double>(QFileInfo(mdb).size()) / (1024.0 * 1024.0);
    // Every start-up and search run gets the same settings: the database to serve, a Qt platform
    // that needs no display, and a runtime directory of its own inside the temporary one.
    const std::vector<std::string> env{"KELVARO_BENCH_DATABASE=" + mdb.toStdString(), "QT_QPA_PLATFORM=offscreen",
                                       "XDG_RUNTIME_DIR=" + runtime.toStdString()};
    RunChild({STARTUP_PROGRAM}, env, kMarker, false);  // the file into the page cache
    for (int i = 0; i < runs + 2; ++i) {
        const ChildRun s = RunChild({STARTUP_PROGRAM}, env, kMarker, false);
        // Success here means that the marker was seen; the exit code is not looked at.
        if (!s.markerSeconds)
            return std::nullopt;
        paints.push_back(*s.markerSeconds);
        f.paintPeakMiB = std::max(f.paintPeakMiB, MiB(static_cast<double>(s.maxRssKiB)));
    }
    f.paint = Median(paints);
    const ChildRun search = RunChild({SEARCH_PROGRAM, "--benchmark_min_time=0.2"}, env);
    if (search.exitCode != 0)
        return std::nullopt;
    f.search = SummaryLines(search.out);
    return f;
}

const char* Verdict(bool met)
{
    return met ? "met" : "MISSED";
}

// Prints two table rows per scale, then the goals. A figure missing from the search output shows
// as -1 in the table but counts as 99 among the goals, which is above each limit there, so a
// missing measurement reads as MISSED.
void Print(const std::map<int, Figures>& all)
{
    std::printf("\n%-6s %9s | %8s %8s %6s %9s | %8s %9s | %8s %8s %9s\n", "scale", "file MiB", "write s", "read s",
                "ratio", "peak MiB", "paint ms", "peak MiB", "warm/LIKE", "warm/cold", "click us");
    std::printf("%-6s %9s | %10s %11s %10s %10s %11s | %9s\n", "", "", "fold/LIKE", "unfold/LIKE", "fold/unf",
                "pinyin/LIKE", "cold f/unf", "marked us");
    for (const auto& [scale, figures] : all) {
        const Figures& f = figures;
        const auto value = [&f](const char* name) {
            const auto it = f.search.find(name);
            return it == f.search.end() ? -1.0 : it->second;
        };
        std::printf("%4dx  %9.1f | %8.2f %8.2f %6.2f %9.1f | %8.1f %9.1f | %8.2f %8.2f %9.1f\n", scale, f.fileMiB,
                    f.write, f.read, f.write / f.read, f.writePeakMiB, f.paint * 1e3, f.paintPeakMiB,
                    value("warm search / SQLite LIKE"), value("warm search / cold search"),
                    value("cell click on the longest record"));
        std::printf("%-6s %9s | %10.2f %11.2f %10.2f %10.2f %11.2f | %9.1f\n", "", "",
                    value("warm statement alone / SQLite LIKE"), value("unfolded statement / SQLite LIKE"),
                    value("folded / unfolded statement"), value("warm pinyin search / SQLite LIKE"),
                    value("folded / unfolded cold statement"), value("marked click on the longest record"));
    }
    std::printf("\ngoals:\n");
    for (const auto& [scale, f] : all) {
        const double warmLike =
            f.search.contains("warm search / SQLite LIKE") ? f.search.at("warm search / SQLite LIKE") : 99;
        const double warmCold =
            f.search.contains("warm search / cold search") ? f.search.at("warm search / cold search") : 99;
        std::printf(
            "  %3dx: write / mdb-export read %.2f (<= 1.0: %s); warm / LIKE %.2f (<= 1.5: %s); warm / cold %.2f "
            "(<= 1.0: %s)\n",
            scale, f.write / f.read, Verdict(f.write <= f.read), warmLike, Verdict(warmLike <= 1.5), warmCold,
            Verdict(warmCold <= 1.0));
        const std::map<std::string, double>& search = f.search;  // a lambda cannot take a structured binding
        const auto figure = [&search](const char* name) { return search.contains(name) ? search.at(name) : 99; };
        const double pinyin = figure("warm pinyin search / SQLite LIKE");
        const double spelling = figure("warm spelling search / SQLite LIKE");
        const double first = figure("folded / unfolded cold statement");
        std::printf("        pinyin / LIKE %.2f (<= 1.5: %s); spelling / LIKE %.2f (<= 1.5: %s); first search "
                    "folded / unfolded %.2f (<= 1.5: %s)\n",
                    pinyin, Verdict(pinyin <= 1.5), spelling, Verdict(spelling <= 1.5), first, Verdict(first <= 1.5));
    }
    // Start-up costs flat in the database's size: only the working copy's
    // write grows with it.
    for (const auto& [scale, most] : {std::pair{10, 1.2}, std::pair{100, 3.0}}) {
        // A run limited to a smaller scale lacks some entries, and at() would throw on them.
        if (!all.contains(1) || !all.contains(scale))
            continue;
        // With 200 ms at 1x and 230 ms at 10x this is 1.15, within the 1.2 allowed there.
        const double ratio = all.at(scale).paint / all.at(1).paint;
        std::printf("  start to first paint %dx / 1x: %.2f (<= %.1f: %s)\n", scale, ratio, most,
                    Verdict(ratio <= most));
    }
    if (all.contains(100)) {
        // Memory goals are judged at 100x only. The start-up peak has two limits: one moves with
        // the file, so a file of 100 MiB allows 164 MiB, and one is the fixed earlier peak.
        const Figures& f = all.at(100);
        std::printf("  kelvaro-mkdb peak at 100x: %.1f MiB (< 100: %s)\n", f.writePeakMiB,
                    Verdict(f.writePeakMiB < 100));
        std::printf("  start-up peak at 100x: %.1f MiB, file + 64 = %.1f MiB (%s); <= %.0f MiB, the peak before the "
                    "list read its rows as shown (%s)\n",
                    f.paintPeakMiB, f.fileMiB + 64, Verdict(f.paintPeakMiB <= f.fileMiB + 64), kEarlierPeakMiB,
                    Verdict(f.paintPeakMiB <= kEarlierPeakMiB));
        const auto wallOverCpu = f.search.find("cold search wall / cpu time");
        // Wall time over CPU time shows how well the work is shared: four cores evenly busy would
        // give 0.25. With fewer than 4 cores, or when hardware_concurrency cannot tell and returns
        // 0, the figure is printed without a verdict.
        const double spread = wallOverCpu == f.search.end() ? 99 : wallOverCpu->second;
        const unsigned cores = std::thread::hardware_concurrency();
        if (cores >= 4)
            std::printf("  first search at 100x, wall / CPU time on %u cores: %.2f (<= 0.4: %s)\n", cores, spread,
                        Verdict(spread <= 0.4));
        else
            std::printf("  first search at 100x, wall / CPU time: %.2f (goal for 4 or more cores; %u here)\n", spread,
                        cores);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    const QString runtime = dir.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    // A runtime directory is expected to be open to its owner alone, and Qt complains about other
    // permissions.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString base = dir.filePath(QStringLiteral("standin.jsonl"));
    if (RunChild({STANDIN_SOURCE_PROGRAM, base.toStdString()}).exitCode != 0) {
        std::fputs("bench_scale: the stand-in source could not be made\n", stderr);
        return 1;
    }
    // The optional argument is the largest scale to measure: 10 runs 1x and 10x. Text that is not
    // a number becomes 0, which measures no scale.
    const int largest = argc > 1 ? std::atoi(argv[1]) : 100;
    std::map<int, Figures> all;
    for (const int scale : kScales) {
        if (scale > largest)
            break;
        const QString source = dir.filePath(QStringLiteral("source-%1x.jsonl").arg(scale));
        const QString mdb = dir.filePath(QStringLiteral("kelvaro-%1x.mdb").arg(scale));
        // Every scale is built from the one base source made above, so the scales differ by their
        // copies and not by their base data.
        const QString error = WriteScaledSource(base, scale, source);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "bench_scale: %s: %s\n", qPrintable(base), qPrintable(error));
            return 1;
        }
        std::fprintf(stderr, "bench_scale: measuring %dx\n", scale);
        const std::optional<Figures> f = Measure(source, mdb, runtime, scale);
        if (!f) {
            std::fprintf(stderr, "bench_scale: a step failed at %dx\n", scale);
            return 1;
        }
        all[scale] = *f;
        // The source is not needed once its scale is measured, and removing it frees the space
        // before the next, larger one. The databases stay until the temporary directory is removed
        // on return.
        QFile::remove(source);
    }
    Print(all);
    // A missed goal does not change the exit code; only a step that fails returns 1.
    return 0;
}
