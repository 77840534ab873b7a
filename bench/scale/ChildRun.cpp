/*
 * Starts a program with its stdout on a pipe, drains the pipe to its end, then reaps the child
 * with wait4 for its exit status and peak memory. The clock starts just before the spawn. If the
 * pipe or the spawn fails, the result keeps its defaults, with exit code -1.
 */
#include "ChildRun.h"
#include "SpawnArguments.h"

#include <chrono>
#include <cstring>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

ChildRun RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& environment, const char* marker,
                  bool keepOutput)
{
    std::vector<std::string> args = argv;
    std::vector<std::string> env = environment;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    int out[2];
    if (pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argp = SpawnArguments(args);
    std::vector<char*> envp = SpawnArguments(env);
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // Without this close the parent would itself hold a write end, and the read loop would never
    // see end of file.
    close(out[1]);
    ChildRun run;
    if (spawned != 0) {
        close(out[0]);
        return run;
    }
    std::string seen;
    char buffer[65536];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        // Text gathers until the marker is found, so one split across two reads still matches.
        // Reading goes on afterwards, or a full pipe would block the child.
        if (keepOutput || (marker && !run.markerSeconds))
            seen.append(buffer, static_cast<std::size_t>(n));
        if (marker && !run.markerSeconds && seen.find(marker) != std::string::npos)
            run.markerSeconds = elapsed();
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.seconds = elapsed();
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.maxRssKiB = usage.ru_maxrss;
    if (keepOutput)
        run.out = std::move(seen);
    return run;
}
