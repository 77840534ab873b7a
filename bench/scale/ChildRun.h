#pragma once
// Runs a program to its end and measures it from outside: wall time, the time
// until a marker line appeared on its stdout, and its peak memory.

#include <optional>
#include <string>
#include <vector>

struct ChildRun {
    int exitCode = -1;
    double seconds = 0;                   // start to exit
    std::optional<double> markerSeconds;  // start to the marker, if it came
    long maxRssKiB = 0;
    std::string out;  // stdout, unless discarded
};

// Environment entries are "NAME=value", added to this process's own.
ChildRun RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& environment = {},
                  const char* marker = nullptr, bool keepOutput = true);
