/*
 * Gathers the CPU time of each clean-up benchmark and, once the run ends, prints a throughput
 * table with growth checks against the ceilings given at construction. ReportRuns splits each
 * run's name at its last slash into a family and a size label, and keeps the fastest per-iteration
 * CPU time along with the answer-bytes counter. Finalize prints MB/s for each size, the 1 MB and
 * 10 MB times with their growth, and a verdict, then compares with earlier times. Those earlier
 * times appear only if SetEarlierTimes was called before Finalize.
 */
#include "summary_reporter.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

namespace plumade {
namespace {

// These must match labels in sizeLabels_; a family lacking either one gets no growth figure and is
// left out of the verdict.
constexpr const char* kSmallSize = "1MB";
constexpr const char* kLargeSize = "10MB";

// For example, 10485760 bytes in 0.5 s gives 10 / 0.5 = 20 MB/s.
double MegabytesPerSecond(double bytes, double seconds) { return bytes / (1024.0 * 1024.0) / seconds; }

}  // namespace

SummaryReporter::SummaryReporter(std::vector<std::string> sizeLabels, std::string timedFamilyPrefix,
                                 double timedCeilingMs, double timedGrowthCeiling, double growthCeiling)
    : sizeLabels_(std::move(sizeLabels)),
      timedFamilyPrefix_(std::move(timedFamilyPrefix)),
      timedCeilingMs_(timedCeilingMs),
      timedGrowthCeiling_(timedGrowthCeiling),
      growthCeiling_(growthCeiling) {}

void SummaryReporter::SetEarlierTimes(std::map<std::string, double> earlierMs, std::string earlierTree) {
    earlierMs_ = std::move(earlierMs);
    earlierTree_ = std::move(earlierTree);
}

void SummaryReporter::ReportRuns(const std::vector<Run>& reports) {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
        // Skips aggregate rows, failed runs and runs with no iterations, so the division below
        // never divides by zero iterations.
        if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
        const std::string name = run.benchmark_name();
        // "NormalizeMath/Normal/1MB" becomes family "NormalizeMath/Normal" and label "1MB".
        const size_t slash = name.rfind('/');
        if (slash == std::string::npos) continue;
        const std::string family = name.substr(0, slash);
        const auto bytes = run.counters.find(kAnswerBytesCounter);
        if (bytes == run.counters.end()) continue;
        // The table lists families in the order they first report.
        if (measures_.find(family) == measures_.end()) familyOrder_.push_back(family);
        // Of several repetitions the fastest is the one least disturbed by other processes.
        const double seconds = run.cpu_accumulated_time / static_cast<double>(run.iterations);
        // A repetition only lowers the stored time; the byte count stays from the first report.
        auto [measure, added] = measures_[family].try_emplace(name.substr(slash + 1), Measure{seconds, bytes->second.value});
        if (!added) measure->second.cpuSeconds = std::min(measure->second.cpuSeconds, seconds);
    }
}

void SummaryReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\nCPU time on one core, fastest repetition; MB/s of answer (1 MB = 2^20 bytes of UTF-8)\n");
    std::printf("%-40s", "benchmark");
    for (const std::string& label : sizeLabels_) std::printf(" %9s", (label + " MB/s").c_str());
    std::printf(" %10s %10s %7s\n", "1MB ms", "10MB ms", "growth");

    std::vector<std::string> misses;
    size_t checked = 0;
    for (const std::string& family : familyOrder_) {
        const auto& bySize = measures_[family];
        std::printf("%-40s", family.c_str());
        for (const std::string& label : sizeLabels_) {
            const auto found = bySize.find(label);
            if (found == bySize.end()) {
                std::printf(" %9s", "-");
            } else {
                std::printf(" %9.1f", MegabytesPerSecond(found->second.bytes, found->second.cpuSeconds));
            }
        }
        const auto small = bySize.find(kSmallSize);
        const auto large = bySize.find(kLargeSize);
        if (small == bySize.end() || large == bySize.end()) {
            std::printf("\n");
            continue;
        }
        ++checked;
        const double smallMs = small->second.cpuSeconds * 1000.0;
        const double growth = large->second.cpuSeconds / small->second.cpuSeconds;
        std::printf(" %10.1f %10.1f %6.2fx\n", smallMs, large->second.cpuSeconds * 1000.0, growth);
        // A starts-with test: "WholePreparation/Normal" is timed, so it gets the timed growth
        // ceiling and must also keep its 1 MB time under timedCeilingMs_.
        const bool timed = family.rfind(timedFamilyPrefix_, 0) == 0;
        if (growth > (timed ? timedGrowthCeiling_ : growthCeiling_)) {
            misses.push_back(family + ": 10 MB takes " + std::to_string(growth) + "x the 1 MB time");
        }
        if (timed && smallMs > timedCeilingMs_) {
            misses.push_back(family + ": 1 MB takes " + std::to_string(smallMs) + " ms");
        }
    }
    // "Not measured" means no family had both the 1MB and 10MB sizes, for example when a filter
    // ran only the 10KB benchmarks.
    const char* verdict = checked == 0 ? "not measured (run both 1MB and 10MB)" : misses.empty() ? "met" : "MISSED";
    std::printf("\nTargets: %s 1 MB under %.0f ms and 10 MB within %.1fx of 1 MB; every step 10 MB within %.0fx of 1 MB: %s\n",
                timedFamilyPrefix_.c_str(), timedCeilingMs_, timedGrowthCeiling_, growthCeiling_, verdict);
    for (const std::string& miss : misses) std::printf("  missed: %s\n", miss.c_str());
    PrintRatios();
}

void SummaryReporter::PrintRatios() const {
    if (earlierMs_.empty()) return;
    std::printf("\nAgainst %s (CPU ms now / then; below 1 is faster)\n", earlierTree_.c_str());
    for (const std::string& family : familyOrder_) {
        for (const auto& [label, measure] : measures_.at(family)) {
            // Earlier times are keyed by the full benchmark name, family and label joined by a
            // slash.
            const auto earlier = earlierMs_.find(family + "/" + label);
            if (earlier == earlierMs_.end()) continue;
            const double nowMs = measure.cpuSeconds * 1000.0;
            std::printf("%-40s %6s %10.1f %10.1f %7.2fx\n", family.c_str(), label.c_str(), nowMs, earlier->second,
                        nowMs / earlier->second);
        }
    }
}

// Each line holds a name and a millisecond value separated by whitespace. Lines that fail to parse
// are ignored, a later duplicate name overwrites an earlier one, and a file that cannot be opened
// yields an empty map, so PrintRatios prints nothing.
std::map<std::string, double> ReadEarlierTimes(const std::string& path) {
    std::map<std::string, double> times;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name;
        double ms = 0;
        if (fields >> name >> ms) times[name] = ms;
    }
    return times;
}

}  // namespace plumade
