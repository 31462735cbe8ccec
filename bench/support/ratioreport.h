#pragma once
// Runs the registered benchmarks and then prints, for each pair, how many times slower our
// operation is than the bare one measured in the same run, so figures hold on a noisy machine.
#include <string>
#include <utility>
#include <vector>

namespace benchsupport {

struct RatioPair {
    std::string ours;  // benchmark name as reported, without a "/min_time:" part (e.g. "BM_RecordSet/100000")
    std::string bare;
    double goal;       // the ratio that must not be exceeded; 0 for none
};

// Use in place of BENCHMARK_MAIN. Returns the process exit code.
int runWithRatios(int argc, char **argv, const std::vector<RatioPair> &pairs);

// True in the short smoke run of the test suite: use small sizes.
bool smokeRun();

// A benchmark's own minimum time (its MinTime overrides --benchmark_min_time), cut to the
// smoke run's brief one there.
double minTime(double seconds);

} // namespace benchsupport
