// A whole .docx export of a typical 20 KB answer against the converter alone
// on the same prepared file. The two runs alternate within each iteration, so
// a change in the machine's load falls on both alike.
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
    settings.programFolder = PLUMADE_EXPORT_DATA_DIR;
    settings.companionFolder = PLUMADE_EXPORT_DATA_DIR;  // reference.docx and the filter
    settings.tempFolder = PrivateTempFolder();
    settings.converterSearchPath = EnvironmentPath();
    return settings;
}

// The converter on an already prepared file, with the export's own command line.
void RunConverterAlone(const ExportSettings& settings, const std::string& markdownPath, const std::string& target) {
    const std::optional<std::string> converter = LocateConverter(settings.programFolder, settings.converterSearchPath);
    if (!converter) throw Error("no converter found");
    const ConverterCommand command = BuildConverterCommand(".docx", markdownPath, target, settings.companionFolder);
    const ProcessResult result = RunHiddenProcess(
        {*converter, command.arguments, WorkingFolder(target), command.environment, settings.timeoutMs});
    if (!result.started || result.exitCode != 0) throw Error("the converter failed: " + result.errorOutput);
}

// Both sums over every timed iteration, for the ratio printed after the run.
struct Totals {
    double exportSeconds = 0;
    double converterSeconds = 0;
    long runs = 0;
};
Totals totals;

void ExportAgainstConverter(benchmark::State& state) {
    const ExportSettings settings = BenchmarkSettings();
    const Text answer = GenerateAnswer(kTypicalAnswerBytes);
    const CleanUpOptions options{0, true, true};
    const std::string exportTarget = JoinPath(settings.tempFolder, "benchmark_export.docx");
    const std::string converterTarget = JoinPath(settings.tempFolder, "benchmark_converter.docx");
    const std::string preparedName = "benchmark_prepared.md";
    WritePrivateFile(settings.tempFolder, preparedName, PrepareMarkdown(answer, options));
    const std::string preparedPath = JoinPath(settings.tempFolder, preparedName);

    const auto timeExport = [&] { ExportDocument(answer, options, exportTarget, settings, [] {}); };
    const auto timeConverter = [&] { RunConverterAlone(settings, preparedPath, converterTarget); };
    bool exportFirst = true;
    for (auto _ : state) {
        // Whichever runs second finds the converter's files warm; taking turns evens that out.
        double exportRun = 0;
        double converterRun = 0;
        if (exportFirst) {
            exportRun = Seconds(timeExport);
            converterRun = Seconds(timeConverter);
        } else {
            converterRun = Seconds(timeConverter);
            exportRun = Seconds(timeExport);
        }
        exportFirst = !exportFirst;

        state.SetIterationTime(exportRun);
        totals.exportSeconds += exportRun;
        totals.converterSeconds += converterRun;
        ++totals.runs;
    }
    state.counters["converter_ms"] = totals.converterSeconds * 1000.0 / static_cast<double>(totals.runs);
    state.counters["ratio"] = totals.exportSeconds / totals.converterSeconds;
}

BENCHMARK(ExportAgainstConverter)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plumade

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const plumade::Totals& totals = plumade::totals;
    if (totals.runs > 0) {
        const double ratio = totals.exportSeconds / totals.converterSeconds;
        const double runs = static_cast<double>(totals.runs);
        std::printf("\n20 KB answer to .docx, mean of %ld runs: export %.1f ms, converter alone %.1f ms, "
                    "ratio %.3f (target under %.2f): %s\n",
                    totals.runs, totals.exportSeconds * 1000.0 / runs, totals.converterSeconds * 1000.0 / runs, ratio,
                    plumade::kRatioCeiling, ratio <= plumade::kRatioCeiling ? "met" : "MISSED");
    }
    return 0;
}
