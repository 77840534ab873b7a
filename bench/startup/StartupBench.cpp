// Start-up benchmark: time from process start to the first paint of the main
// window with the list loaded, and peak memory, for kelvaro (built with the
// benchmark's first-paint marker) beside its floor (plain Qt widgets with the
// same font, banner and list of titles, and nothing else), started the same
// way and alternated in one run. Then kelvaro under a Taiwan locale, whose
// records are converted to traditional characters, beside the same start
// under a mainland one.
//
//   bench_startup [runs]      (default 15; QT_QPA_PLATFORM defaults to offscreen)

#include "SpawnArguments.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// RunOnce looks for this text in the child's standard output; a run in which it never appears
// counts as failed.
constexpr char kMarker[] = "kelvaro: first paint";

// What one successful run gave. The time stops at the marker, while the processor time and the
// memory cover the child's life up to its exit.
struct Run {
    double secondsToPaint;
    double cpuSeconds;  // user + system, whole run: steadier than wall time on a busy machine
    long maxRssKiB;
};

// 1 s and 250000 us give 1.25.
double Seconds(const timeval& t)
{
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// Starts the program with its standard output on a pipe, reads until the marker has come, then
// waits for the child to end and takes its resource usage. Gives nothing when the pipe or the
// start fails, when the marker did not come, or when a signal ended the child.
std::optional<Run> RunOnce(const char* program, char** environment)
{
    int out[2];
    if (pipe(out) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(program), nullptr};
    // Taken before the spawn, so that creating the process counts towards the time to paint.
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environment);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go: while it is open, read would see no end of
    // file from a child that exits without the marker, and the loop would sit out its timeout.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return std::nullopt;
    }
    std::string seen;
    std::optional<double> painted;
    char buffer[256];
    pollfd wait{out[0], POLLIN, 0};
    // The 30 seconds limit each wait for output, not the run as a whole.
    while (!painted && poll(&wait, 1, 30000) > 0) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        seen.append(buffer, static_cast<std::size_t>(n));
        // Searched in all the text so far, since one read may end inside the marker, with
        // "kelvaro: fir" in one and "st paint" in the next.
        if (seen.find(kMarker) != std::string::npos)
            painted = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this one child; getrusage with RUSAGE_CHILDREN would mix in the
    // runs before it.
    wait4(pid, &status, 0, &usage);
    if (!painted || !WIFEXITED(status))
        return std::nullopt;
    return Run{*painted, Seconds(usage.ru_utime) + Seconds(usage.ru_stime), usage.ru_maxrss};
}

// This process's environment with the locale's variables replaced by LANG=lang.
std::vector<std::string> EnvironmentWithLang(const char* lang)
{
    std::vector<std::string> variables;
    for (char** each = environ; *each; ++each) {
        const std::string variable = *each;
        const std::string name = variable.substr(0, variable.find('='));
        // LC_ALL and LC_MESSAGES take precedence over LANG, and LANGUAGE over both for
        // translations, so leaving one in could hide the locale being tested.
        if (name != "LANG" && name != "LC_ALL" && name != "LC_MESSAGES" && name != "LANGUAGE")
            variables.push_back(variable);
    }
    variables.push_back(std::string("LANG=") + lang);
    return variables;
}

// Sorts its own copy. An even number of values gives the upper of the middle two: of 4, the third.
// The list must not be empty, which main ensures with at least one run.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    // atoi gives 0 for text that is no number, which max raises to 1.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char folder[] = "/tmp/kelvaro-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        std::perror("bench_startup: mkdtemp");
        return 1;
    }
    setenv("XDG_RUNTIME_DIR", folder, 1);

    // Copied after both setenv calls, so that these environments carry the platform and the
    // runtime folder too.
    std::vector<std::string> mainland = EnvironmentWithLang("zh_CN.UTF-8");
    std::vector<std::string> taiwan = EnvironmentWithLang("zh_TW.UTF-8");
    std::vector<char*> mainlandPointers = SpawnArguments(mainland);
    std::vector<char*> taiwanPointers = SpawnArguments(taiwan);
    constexpr int kCases = 4;
    // One index names a case in all the arrays: 0 kelvaro and 1 the floor, both in the caller's
    // locale, 2 kelvaro under zh_CN, 3 under zh_TW.
    const char* programs[kCases] = {KELVARO_PROGRAM, FLOOR_PROGRAM, KELVARO_PROGRAM, KELVARO_PROGRAM};
    char** environments[kCases] = {environ, environ, mainlandPointers.data(), taiwanPointers.data()};
    std::vector<double> times[kCases];
    std::vector<double> cpu[kCases];
    long peak[kCases] = {0, 0, 0, 0};
    RunOnce(programs[0], environ);  // warm the page cache for both before measuring
    RunOnce(programs[1], environ);
    RunOnce(programs[3], environments[3]);
    for (int i = 0; i < runs; ++i) {
        // Each round runs every case once, so a slow spell of the machine falls on all of them
        // rather than on one.
        for (int p = 0; p < kCases; ++p) {
            const std::optional<Run> run = RunOnce(programs[p], environments[p]);
            if (!run) {
                std::fprintf(stderr, "bench_startup: %s did not report its first paint\n", programs[p]);
                rmdir(folder);
                return 1;
            }
            times[p].push_back(run->secondsToPaint);
            cpu[p].push_back(run->cpuSeconds);
            // The highest of all runs, unlike the times, which are reported as medians.
            peak[p] = std::max(peak[p], run->maxRssKiB);
        }
    }
    rmdir(folder);

    const double kelvaro = Median(times[0]);
    const double floor = Median(times[1]);
    const double ratio = kelvaro / floor;
    // ru_maxrss counts KiB on Linux: peaks of 61440 and 51200 differ by 10 MiB, within the goal of
    // 12.
    const double extraMiB = static_cast<double>(peak[0] - peak[1]) / 1024.0;
    std::printf("platform: %s, %d runs each, medians\n", std::getenv("QT_QPA_PLATFORM"), runs);
    std::printf("start to first paint: kelvaro %.1f ms, floor %.1f ms, ratio %.2f (goal <= 1.15: %s)\n", kelvaro * 1e3,
                floor * 1e3, ratio, ratio <= 1.15 ? "met" : "missed");
    std::printf("cpu time of the whole run: kelvaro %.1f ms, floor %.1f ms, ratio %.2f\n", Median(cpu[0]) * 1e3,
                Median(cpu[1]) * 1e3, Median(cpu[0]) / Median(cpu[1]));
    std::printf("peak memory (max RSS): kelvaro %.1f MiB, floor %.1f MiB, %+.1f MiB (goal <= +12: %s)\n",
                static_cast<double>(peak[0]) / 1024.0, static_cast<double>(peak[1]) / 1024.0, extraMiB,
                extraMiB <= 12.0 ? "met" : "missed");
    // Set against case 2 and not case 0, so that the two sides differ in LANG alone, whatever the
    // caller's locale.
    const double converted = Median(times[3]) / Median(times[2]);
    std::printf("under zh_TW (records converted) beside zh_CN: first paint %.1f ms / %.1f ms, ratio %.2f "
                "(goal <= 1.15: %s); cpu time ratio %.2f; peak memory %+.1f MiB\n",
                Median(times[3]) * 1e3, Median(times[2]) * 1e3, converted, converted <= 1.15 ? "met" : "missed",
                Median(cpu[3]) / Median(cpu[2]), static_cast<double>(peak[3] - peak[2]) / 1024.0);
    return 0;
}
