// A whole .docx export of a typical 20 KB answer against Pandoc alone (no
// filter, unsealed) on the same prepared file, and the sealed export against the same export
// with the converter unsealed. The two runs alternate within each iteration,
// so a change in the machine's load falls on both alike.
// And the PDF's fonts: a Latin-only PDF export against the PDF command line
// without the script fonts (margins, paper and reader unchanged), and a
// multi-script export against the Latin-only one, all three in turns.
// And the PDF's engine run: the PDF export of each fixture answer against
// Pandoc's own PDF route (which runs the engine itself) on the same prepared
// text, header, filters and seal; the median ratio over the fixtures, each
// Latin-only and with a block of other scripts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cleanup_options.h"
#include "direct_launcher.h"
#include "export/converter_command.h"
#include "export/converter_location.h"
#include "export/export_document.h"
#include "export/export_settings.h"
#include "export/pdf_engine.h"
#include "export/pdf_fonts.h"
#include "export/platform/process.h"
#include "export/platform/system.h"
#include "export/temporary_file.h"
#include "export/text_scripts.h"
#include "generated_answer.h"
#include "platform/paths.h"
#include "text/error.h"
#include "text/utf.h"

namespace plumade {
namespace {

constexpr size_t kTypicalAnswerBytes = 20u << 10;
constexpr double kRatioCeiling = 1.05;
constexpr double kLatinPdfCeiling = 1.1;        // Latin-only PDF against the PDF before script fonts
constexpr double kMultiScriptPdfCeiling = 2.0;  // multi-script PDF against Latin-only
constexpr size_t kPdfAnswerBytes = 10u << 10;

template <typename Run>
double Seconds(const Run& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

ExportSettings BenchmarkSettings() {
    ExportSettings settings;
    settings.programFolder = PLUMADE_EXPORT_DATA_DIR;
    settings.companionFolder = PLUMADE_EXPORT_DATA_DIR;  // reference.docx and the filters
    settings.tempFolder = PrivateTempFolder();
    settings.launcher = SystemConverterLauncher();
    settings.converterSearchPath = EnvironmentPath();
    return settings;
}

// Pandoc alone on an already prepared file: the export's own command line
// without the reading filter, unsealed.
void RunConverterAlone(const ExportSettings& settings, const std::string& markdownPath, const std::string& target) {
    const std::optional<std::string> converter = LocateConverter(settings.programFolder, settings.converterSearchPath);
    if (!converter) throw Error("no converter found");
    ConverterInputs inputs;
    inputs.markdownPath = markdownPath;
    inputs.outputPath = target;
    inputs.companionFolder = settings.companionFolder;
    ConverterCommand command = BuildConverterCommand(FindOutputFormat(".docx")->route, inputs);
    const std::string readingFilter = "--lua-filter=" + JoinPath(settings.companionFolder, kReadingFilter);
    command.arguments.erase(std::remove(command.arguments.begin(), command.arguments.end(), readingFilter),
                            command.arguments.end());
    const ProcessResult result = RunHiddenProcess(
        {*converter, command.arguments, std::filesystem::path(target).parent_path(), command.environment, settings.timeoutMs});
    if (result.end != ProcessEnd::Exited || result.exitCode != 0)
        throw Error("the converter failed: " + result.errorOutput);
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
    const CleanUpOptions options = ChosenOptions(ListStyle::Normal, true, true);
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
    if (const std::optional<std::string> problem = sealed.launcher->SealingProblem()) {
        state.SkipWithError(("cannot seal here: " + *problem).c_str());
        return;
    }
    ExportSettings unsealed = sealed;
    unsealed.launcher = Direct();
    const Text answer = GenerateAnswer(kTypicalAnswerBytes);
    const CleanUpOptions options = ChosenOptions(ListStyle::Normal, true, true);
    const std::string sealedTarget = JoinPath(sealed.tempFolder, "benchmark_sealed.docx");
    const std::string unsealedTarget = JoinPath(sealed.tempFolder, "benchmark_unsealed.docx");
    Alternate(
        state, sealingTotals, [&] { ExportDocument(answer, options, sealedTarget, sealed, [] {}); },
        [&] { ExportDocument(answer, options, unsealedTarget, unsealed, [] {}); });
}

BENCHMARK(ExportAgainstConverter)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SealedAgainstUnsealed)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// One paragraph in every script the PDF has fonts for, emoji in a table.
constexpr const char* kMultiScriptBlock =
    "## \xD0\x9E\xD0\xB1\xD0\xB7\xD0\xBE\xD1\x80 \xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC\r\n\r\n"
    "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C, \xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87, "
    "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xD8\xA8\xD8\xA7\xD9\x84\xD8\xB9\xD8\xA7\xD9\x84\xD9\x85, "
    "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D \xE2\x9C\x85 \xF0\x9F\x9A\x80\r\n\r\n"
    "| Tool | Rating |\r\n|---|---|\r\n| Editor | \xE2\xAD\x90\xE2\xAD\x90\xE2\xAD\x90 |\r\n\r\n";

// Wall time: the sealed converter's processor time never reaches this
// process, since bubblewrap ends without waiting for the sandbox's first
// process. The three take turns, so the machine's load falls on each alike.
struct PdfTotals {
    double todaySeconds = 0;
    double latinSeconds = 0;
    double multiScriptSeconds = 0;
    long runs = 0;
};
PdfTotals pdfTotals;

// The PDF command line as it was before the script fonts, on a prepared file.
void RunTodaysPdfCommand(const ExportSettings& settings, const std::string& markdownPath, const std::string& target) {
    const std::optional<std::string> converter = LocateConverter(settings.programFolder, settings.converterSearchPath);
    if (!converter) throw Error("no converter found");
    const std::vector<std::string> arguments{
        markdownPath, "-o", target, "--pdf-engine=xelatex", "--mathjax", "--standalone", "-f",
        "markdown+tex_math_dollars+tex_math_single_backslash",
        "--lua-filter=" + JoinPath(settings.programFolder, kReadingFilter)};
    // The reading filter's part for local images stands for the filter the command had then.
    const ProcessResult result = RunHiddenProcess({*converter, arguments, std::filesystem::path(target).parent_path(),
                                                   {"openin_any=p", "PLUMADE_READING=local-images"}, settings.timeoutMs});
    if (result.end != ProcessEnd::Exited || result.exitCode != 0)
        throw Error("the converter failed: " + result.errorOutput);
}

void PdfFonts(benchmark::State& state) {
    const ExportSettings settings = BenchmarkSettings();
    const CleanUpOptions options = ChosenOptions(ListStyle::Normal, true, true);
    const Text latin = GenerateAnswer(kPdfAnswerBytes);
    Text multiScript;
    for (size_t i = 0; i < 5; ++i) multiScript += FromUtf8(kMultiScriptBlock).text;
    multiScript += latin;
    const std::string prepared = PrepareMarkdown(latin, options);
    if (!DetectScripts(FromUtf8(prepared).text).Empty()) throw Error("the Latin answer holds other scripts");
    const std::string preparedName = "benchmark_prepared_pdf.md";
    WritePrivateFile(settings.tempFolder, preparedName, prepared);
    const std::string preparedPath = JoinPath(settings.tempFolder, preparedName);
    const std::string target = JoinPath(settings.tempFolder, "benchmark.pdf");

    const auto today = [&] { RunTodaysPdfCommand(settings, preparedPath, target); };
    const auto latinExport = [&] { ExportDocument(latin, options, target, settings, [] {}); };
    const auto multiScriptExport = [&] { ExportDocument(multiScript, options, target, settings, [] {}); };
    int turn = 0;
    for (auto _ : state) {
        // Each of the three takes each place in turn.
        double* seconds[] = {&pdfTotals.todaySeconds, &pdfTotals.latinSeconds, &pdfTotals.multiScriptSeconds};
        const std::function<void()> runs[] = {today, latinExport, multiScriptExport};
        double iteration = 0;
        for (int k = 0; k < 3; ++k) {
            const int which = (turn + k) % 3;
            const double run = Seconds(runs[which]);
            *seconds[which] += run;
            iteration += run;
        }
        ++turn;
        ++pdfTotals.runs;
        state.SetIterationTime(iteration);
    }
}

BENCHMARK(PdfFonts)->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);

// A table costs the export a second engine run, as it costs Pandoc's route.
constexpr double kPdfRouteCeiling = 0.6;
constexpr double kPdfRouteWithTablesCeiling = 1.0;
constexpr int kPdfRouteRuns = 3;

// The chat answers of the test fixtures.
const char* const kFixtureAnswers[] = {PLUMADE_SOURCE_DIR "/tests/cleanup/fixtures/answer.md",
                                       PLUMADE_SOURCE_DIR "/tests/cleanup/fixtures/coding_answer.md",
                                       PLUMADE_SOURCE_DIR "/tests/export/data/chat_answer.md"};

std::string ReadWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw Error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Pandoc's own PDF route on a prepared file: the export's command line with
// the engine named instead of LaTeX as the output, under the same seal.
void RunPandocPdfRoute(const ExportSettings& settings, const std::string& folder, const std::string& prepared,
                       const std::string& target) {
    const std::optional<std::string> converter = LocateConverter(settings.programFolder, settings.converterSearchPath);
    if (!converter) throw Error("no converter found");
    const Text text = FromUtf8(prepared.substr(3)).text;  // without the byte-order mark
    const ScriptSet scripts = DetectScripts(text);
    WritePrivateFile(folder, "route_header.tex",
                     PdfHeader(PdfFontHeader(scripts, CharactersOutsideScripts(text), SystemFontFiles()), false));
    WritePrivateFile(folder, "route.md", prepared);
    ConverterInputs inputs;
    inputs.markdownPath = JoinPath(folder, "route.md");
    inputs.outputPath = target;
    inputs.companionFolder = settings.companionFolder;
    inputs.pdfHeaderPath = JoinPath(folder, "route_header.tex");
    inputs.rightToLeft = HasRightToLeft(scripts);
    ConverterCommand command = BuildConverterCommand(FindOutputFormat(".pdf")->route, inputs);
    const auto latex = std::find(command.arguments.begin(), command.arguments.end(), "-t");
    command.arguments.erase(latex, latex + 2);
    command.arguments.insert(command.arguments.begin() + 3,
                             {"--pdf-engine=xelatex", "--pdf-engine-opt=-no-shell-escape"});
    command.environment = BuildPdfEngineCommand().environment;
    std::vector<std::string> readOnly = command.inputs;
    readOnly.push_back(*converter);
    const ProcessRequest request{*converter, command.arguments, folder, command.environment, settings.timeoutMs};
    const ProcessResult result =
        RunHiddenProcess(settings.launcher->Sealed(request, {folder, readOnly, false}));
    if (result.end != ProcessEnd::Exited || result.exitCode != 0)
        throw Error("Pandoc's PDF route failed: " + result.errorOutput);
}

struct RouteRatios {
    std::vector<double> withoutTables;
    std::vector<double> withTables;
    double exportSeconds = 0;
    double routeSeconds = 0;
    long runs = 0;
};
RouteRatios routeRatios;

// One answer's ratio: the export's time over the route's, kPdfRouteRuns each, in turns.
double RouteRatio(const ExportSettings& settings, const Text& answer) {
    const CleanUpOptions options;
    const std::string prepared = PrepareMarkdown(answer, options);
    const std::string exportTarget = JoinPath(settings.tempFolder, "benchmark_export.pdf");
    const std::string routeTarget = JoinPath(settings.tempFolder, "benchmark_route.pdf");
    double exportSeconds = 0;
    double routeSeconds = 0;
    for (int run = 0; run < kPdfRouteRuns; ++run) {
        const auto exportRun = [&] { exportSeconds += Seconds([&] { ExportDocument(answer, options, exportTarget, settings, [] {}); }); };
        const auto routeRun = [&] { routeSeconds += Seconds([&] { RunPandocPdfRoute(settings, settings.tempFolder, prepared, routeTarget); }); };
        if (run % 2 == 0) {
            exportRun();
            routeRun();
        } else {
            routeRun();
            exportRun();
        }
    }
    routeRatios.exportSeconds += exportSeconds;
    routeRatios.routeSeconds += routeSeconds;
    routeRatios.runs += kPdfRouteRuns;
    return exportSeconds / routeSeconds;
}

// A table row starts its line with a bar.
bool HoldsTable(const std::string& markdown) {
    return markdown.compare(0, 1, "|") == 0 || markdown.find("\n|") != std::string::npos;
}

void AddRouteRatio(const ExportSettings& settings, const std::string& markdown) {
    std::vector<double>& ratios = HoldsTable(markdown) ? routeRatios.withTables : routeRatios.withoutTables;
    ratios.push_back(RouteRatio(settings, FromUtf8(markdown).text));
}

void PdfAgainstPandocRoute(benchmark::State& state) {
    ExportSettings settings = BenchmarkSettings();
    for (auto _ : state) {
        double seconds = 0;
        for (const char* fixture : kFixtureAnswers) {
            const std::string markdown = ReadWhole(fixture);
            seconds += Seconds([&] { AddRouteRatio(settings, markdown); });
            // The block of other scripts holds a table of its own.
            seconds += Seconds([&] { AddRouteRatio(settings, kMultiScriptBlock + markdown); });
        }
        state.SetIterationTime(seconds);
    }
}

BENCHMARK(PdfAgainstPandocRoute)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void PrintRouteRatios() {
    const RouteRatios& r = routeRatios;
    if (r.runs == 0) return;
    std::printf("\nPDF export against Pandoc's own PDF route, %zu fixture answers as written and with other "
                "scripts, %d runs each: mean %.0f ms against %.0f ms\n",
                std::size(kFixtureAnswers), kPdfRouteRuns, r.exportSeconds * 1000.0 / static_cast<double>(r.runs),
                r.routeSeconds * 1000.0 / static_cast<double>(r.runs));
    const struct {
        const char* what;
        const std::vector<double>& ratios;
        double ceiling;
    } groups[] = {{"answers without tables", r.withoutTables, kPdfRouteCeiling},
                  {"answers with tables", r.withTables, kPdfRouteWithTablesCeiling}};
    for (const auto& group : groups) {
        if (group.ratios.empty()) continue;
        const double median = Median(group.ratios);
        std::printf("  %s: median ratio %.3f (", group.what, median);
        for (size_t i = 0; i < group.ratios.size(); ++i) std::printf(i == 0 ? "%.3f" : " %.3f", group.ratios[i]);
        std::printf("; target at most %.1f): %s\n", group.ceiling, median <= group.ceiling ? "met" : "MISSED");
    }
}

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
    plumade::PrintRouteRatios();
    plumade::PrintRatio("20 KB answer to .docx", "export", "converter alone", plumade::exportTotals,
                        plumade::kRatioCeiling);
    plumade::PrintRatio("Sealing, 20 KB answer to .docx", "sealed export", "unsealed export",
                        plumade::sealingTotals, plumade::kRatioCeiling);
    const plumade::PdfTotals& pdf = plumade::pdfTotals;
    if (pdf.runs > 0) {
        const double runs = static_cast<double>(pdf.runs);
        const double latinRatio = pdf.latinSeconds / pdf.todaySeconds;
        const double multiRatio = pdf.multiScriptSeconds / pdf.latinSeconds;
        std::printf("PDF, mean of %ld runs: before script fonts %.0f ms, Latin-only %.0f ms, multi-script %.0f ms\n",
                    pdf.runs, pdf.todaySeconds * 1000.0 / runs, pdf.latinSeconds * 1000.0 / runs,
                    pdf.multiScriptSeconds * 1000.0 / runs);
        std::printf("Latin-only PDF against before: ratio %.3f (target at most %.1f): %s\n", latinRatio,
                    plumade::kLatinPdfCeiling, latinRatio <= plumade::kLatinPdfCeiling ? "met" : "MISSED");
        std::printf("Multi-script PDF against Latin-only: ratio %.3f (target at most %.1f): %s\n", multiRatio,
                    plumade::kMultiScriptPdfCeiling, multiRatio <= plumade::kMultiScriptPdfCeiling ? "met" : "MISSED");
    }
    return 0;
}
