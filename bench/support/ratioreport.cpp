#include "support/ratioreport.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace benchsupport {
namespace {

// "BM_Reload/min_time:2.000" and "BM_Reload/min_time:0.001" are the same benchmark.
std::string withoutMinTime(std::string name)
{
    const auto at = name.find("/min_time:");
    if (at == std::string::npos)
        return name;
    const auto end = name.find('/', at + 1);
    return name.erase(at, end == std::string::npos ? std::string::npos : end - at);
}

class RecordingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> timeNs;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                timeNs[withoutMinTime(run.benchmark_name())] = run.GetAdjustedRealTime()
                                               * benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond)
                                               / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }
};

} // namespace

bool smokeRun()
{
    const char *value = std::getenv("QUORVEL_BENCH_SMOKE");
    return value && *value && std::string(value) != "0";
}

double minTime(double seconds)
{
    return smokeRun() ? 0.001 : seconds;
}

int runWithRatios(int argc, char **argv, const std::vector<RatioPair> &pairs)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const RatioPair &pair : pairs) {
        const auto ours = reporter.timeNs.find(pair.ours);
        const auto bare = reporter.timeNs.find(pair.bare);
        // A pair is skipped when either name has no time, as when a filter left it out; the check
        // on zero protects the division.
        if (ours == reporter.timeNs.end() || bare == reporter.timeNs.end() || bare->second <= 0)
            continue;
        const double ratio = ours->second / bare->second;
        std::printf("ratio %s / %s = %.2f%s\n", pair.ours.c_str(), pair.bare.c_str(), ratio,
                    pair.goal > 0 ? (ratio <= pair.goal ? "  (within goal)" : "  (ABOVE GOAL)") : "");
    }
    std::fflush(stdout);
    return 0;
}

} // namespace benchsupport
