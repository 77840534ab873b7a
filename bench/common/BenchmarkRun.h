#pragma once
// Whether a benchmark run failed, in the words of each Google Benchmark:
// 1.7 (Debian 12) flags an error, 1.8 and later (Debian 13) mark the run skipped.

#include <benchmark/benchmark.h>

template <class Run = benchmark::BenchmarkReporter::Run>
bool RunFailed(const Run& run)
{
    if constexpr (requires { run.skipped; })
        return run.skipped != decltype(run.skipped){};
    else
        return run.error_occurred;
}
