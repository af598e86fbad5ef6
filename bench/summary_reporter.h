#pragma once
// The console report of Google Benchmark, followed by a table that gives each
// benchmark family's throughput per answer size and its growth from 1 MB to
// 10 MB, and the verdict on the time targets.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace plumade {

// Benchmarks are named "<family>/<size label>" and carry the counter
// "answer_bytes", the UTF-8 size of the answer they were given.
inline constexpr const char* kAnswerBytesCounter = "answer_bytes";

class SummaryReporter : public benchmark::ConsoleReporter {
public:
    // The family whose 1 MB time has a ceiling in milliseconds, and the
    // ceilings of the 10 MB time as a multiple of the 1 MB time: for that
    // family, and for every other.
    SummaryReporter(std::vector<std::string> sizeLabels, std::string timedFamilyPrefix, double timedCeilingMs,
                    double timedGrowthCeiling, double growthCeiling);

    // CPU milliseconds per benchmark name, measured on an earlier tree: the
    // summary then gives each benchmark's time as a ratio of its earlier one.
    void SetEarlierTimes(std::map<std::string, double> earlierMs, std::string earlierTree);

    void ReportRuns(const std::vector<Run>& reports) override;
    void Finalize() override;

private:
    void PrintRatios() const;

    struct Measure {
        double cpuSeconds = 0;  // per iteration
        double bytes = 0;
    };
    std::vector<std::string> sizeLabels_;
    std::string timedFamilyPrefix_;
    double timedCeilingMs_;
    double timedGrowthCeiling_;
    double growthCeiling_;
    std::vector<std::string> familyOrder_;
    std::map<std::string, std::map<std::string, Measure>> measures_;  // family -> size label -> measure
    std::map<std::string, double> earlierMs_;
    std::string earlierTree_;
};

// Reads "NAME MILLISECONDS" lines; lines starting with "#" are comments. A
// file that cannot be read gives no times.
std::map<std::string, double> ReadEarlierTimes(const std::string& path);

}  // namespace plumade
