#pragma once
// The common start of the benchmark programs: each runs its benchmarks, then checks its
// figures against their limits and exits non-zero when one is over.

#include <benchmark/benchmark.h>

/// Runs the benchmarks named on the command line; false for an unknown argument.
inline bool runBenchmarks(int& argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return false;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return true;
}
