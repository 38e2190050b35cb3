#pragma once
// The machine is shared: each figure is taken several times and the best one counts
// (the median is reported beside it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

inline double BestOf(const std::vector<double>& runs) { return *std::min_element(runs.begin(), runs.end()); }

// One timed iteration per run, seven runs, their mean, median, spread and best.
inline void BestOfRuns(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->ComputeStatistics("best", BestOf);
    b->ReportAggregatesOnly(true);
}
