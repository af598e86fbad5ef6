// A whole .docx export of a typical 20 KB answer against the converter alone
// on the same prepared file, and the sealed export against the same export
// with the converter unsealed. The two runs alternate within each iteration,
// so a change in the machine's load falls on both alike.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cleanup/error.h"
#include "export/converter_command.h"
#include "export/converter_location.h"
#include "export/export_document.h"
#include "export/export_settings.h"
#include "export/path_join.h"
#include "export/platform/process.h"
#include "export/platform/system.h"
#include "export/target_path.h"
#include "export/temporary_file.h"
#include "direct_launcher.h"
#include "generated_answer.h"

namespace plumade {
namespace {

constexpr size_t kTypicalAnswerBytes = 20u << 10;
constexpr double kRatioCeiling = 1.05;

template <typename Run>
double Seconds(const Run& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

ExportSettings BenchmarkSettings() {
    ExportSettings settings;
    settings.programFolder = PLUMADE_EXPORT_DATA_DIR;  // reference.docx and the filter
    settings.tempFolder = PrivateTempFolder();
    settings.launcher = SystemConverterLauncher();
    settings.converterSearchPath = EnvironmentPath();
    return settings;
}

// The converter on an already prepared file, with the export's own command line.
void RunConverterAlone(const ExportSettings& settings, const std::string& markdownPath, const std::string& target) {
    const std::optional<std::string> converter = LocateConverter(settings.programFolder, settings.converterSearchPath);
    if (!converter) throw Error("no converter found");
    const ConverterCommand command = BuildConverterCommand({".docx", target}, markdownPath, settings.programFolder);
    const ProcessResult result = RunHiddenProcess(
        {*converter, command.arguments, WorkingFolder(target), command.environment, settings.timeoutMs});
    if (!result.started || result.exitCode != 0) throw Error("the converter failed: " + result.errorOutput);
}

// Both sums over every timed iteration, for the ratio printed after the run.
struct Totals {
    double measuredSeconds = 0;
    double baseSeconds = 0;
    long runs = 0;
};
Totals exportTotals;
Totals sealingTotals;

// Times measured against base, taking turns: whichever runs second finds the
// converter's files warm.
template <typename Measured, typename Base>
void Alternate(benchmark::State& state, Totals& totals, const Measured& measured, const Base& base) {
    bool measuredFirst = true;
    for (auto _ : state) {
        double measuredRun = 0;
        double baseRun = 0;
        if (measuredFirst) {
            measuredRun = Seconds(measured);
            baseRun = Seconds(base);
        } else {
            baseRun = Seconds(base);
            measuredRun = Seconds(measured);
        }
        measuredFirst = !measuredFirst;
        state.SetIterationTime(measuredRun);
        totals.measuredSeconds += measuredRun;
        totals.baseSeconds += baseRun;
        ++totals.runs;
    }
    state.counters["base_ms"] = totals.baseSeconds * 1000.0 / static_cast<double>(totals.runs);
    state.counters["ratio"] = totals.measuredSeconds / totals.baseSeconds;
}

void ExportAgainstConverter(benchmark::State& state) {
    const ExportSettings settings = BenchmarkSettings();
    const Text answer = GenerateAnswer(kTypicalAnswerBytes);
    const CleanUpOptions options{0, true, true};
    const std::string exportTarget = JoinPath(settings.tempFolder, "benchmark_export.docx");
    const std::string converterTarget = JoinPath(settings.tempFolder, "benchmark_converter.docx");
    const std::string preparedName = "benchmark_prepared.md";
    WritePrivateFile(settings.tempFolder, preparedName, PrepareMarkdown(answer, options));
    const std::string preparedPath = JoinPath(settings.tempFolder, preparedName);

    Alternate(
        state, exportTotals, [&] { ExportDocument(answer, options, exportTarget, settings, [] {}); },
        [&] { RunConverterAlone(settings, preparedPath, converterTarget); });
}

void SealedAgainstUnsealed(benchmark::State& state) {
    const ExportSettings sealed = BenchmarkSettings();
    if (!sealed.launcher->SealingProblem().empty()) {
        state.SkipWithError(("cannot seal here: " + sealed.launcher->SealingProblem()).c_str());
        return;
    }
    ExportSettings unsealed = sealed;
    unsealed.launcher = Direct();
    const Text answer = GenerateAnswer(kTypicalAnswerBytes);
    const CleanUpOptions options{0, true, true};
    const std::string sealedTarget = JoinPath(sealed.tempFolder, "benchmark_sealed.docx");
    const std::string unsealedTarget = JoinPath(sealed.tempFolder, "benchmark_unsealed.docx");
    Alternate(
        state, sealingTotals, [&] { ExportDocument(answer, options, sealedTarget, sealed, [] {}); },
        [&] { ExportDocument(answer, options, unsealedTarget, unsealed, [] {}); });
}

BENCHMARK(ExportAgainstConverter)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SealedAgainstUnsealed)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// The mean of both runs and their ratio against its ceiling.
void PrintRatio(const char* what, const char* measured, const char* base, const Totals& totals, double ceiling) {
    if (totals.runs == 0) return;
    const double ratio = totals.measuredSeconds / totals.baseSeconds;
    const double runs = static_cast<double>(totals.runs);
    std::printf("\n%s, mean of %ld runs: %s %.1f ms, %s %.1f ms, ratio %.3f (target under %.2f): %s\n", what,
                totals.runs, measured, totals.measuredSeconds * 1000.0 / runs, base,
                totals.baseSeconds * 1000.0 / runs, ratio, ceiling, ratio <= ceiling ? "met" : "MISSED");
}

}  // namespace
}  // namespace plumade

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    plumade::PrintRatio("20 KB answer to .docx", "export", "converter alone", plumade::exportTotals,
                        plumade::kRatioCeiling);
    plumade::PrintRatio("Sealing, 20 KB answer to .docx", "sealed export", "unsealed export",
                        plumade::sealingTotals, plumade::kRatioCeiling);
    return 0;
}
