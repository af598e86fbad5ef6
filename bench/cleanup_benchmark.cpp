// Throughput of each clean-up step and of the whole preparation of the
// temporary file (the chain with both options on, then the file's bytes), on
// generated answers from 10 KB to 10 MB, in every list style.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "cleanup/bullet_lists.h"
#include "cleanup/heading_emojis.h"
#include "cleanup/horizontal_rules.h"
#include "cleanup/math_delimiters.h"
#include "cleanup_options.h"
#include "export/export_document.h"
#include "generated_answer.h"
#include "summary_reporter.h"
#include "text/utf.h"
#include "cleanup_steps.h"

namespace plumade {
namespace {

struct AnswerSize {
    const char* label;
    size_t bytes;
};
constexpr AnswerSize kSizes[] = {
    {"10KB", 10u << 10}, {"100KB", 100u << 10}, {"1MB", 1u << 20}, {"10MB", 10u << 20}};

struct Style {
    const char* name;
    int value;
};
constexpr Style kStyles[] = {{"Normal", 0}, {"KeepEmoji", 1}, {"EmojiOnly", 2}};

// The chain in order; each step is timed on what the steps before it give.
enum class Stage { Answer, Bullets, Math, Rules, Headings };

const Text& Answer(size_t bytes) {
    static std::map<size_t, Text> answers;
    auto found = answers.find(bytes);
    if (found == answers.end()) found = answers.emplace(bytes, GenerateAnswer(bytes)).first;
    return found->second;
}

Text RunStage(Stage stage, const Text& input, int style) {
    switch (stage) {
        case Stage::Answer:
            return input;
        case Stage::Bullets:
            return NormalizeBulletLists(input, static_cast<ListStyle>(style));
        case Stage::Math:
            return NormalizeMath(input);
        case Stage::Rules:
            return RemoveHorizontalRules(input);
        case Stage::Headings:
            return RemoveHeadingEmojis(input);
    }
    return input;
}

// The text a stage produces for an answer size and list style, kept so that
// the input of a 10 MB step is computed once, outside the timing.
const Text& StageOutput(Stage stage, size_t bytes, int style) {
    if (stage == Stage::Answer) return Answer(bytes);
    static std::map<std::tuple<Stage, size_t, int>, Text> outputs;
    const auto key = std::make_tuple(stage, bytes, style);
    auto found = outputs.find(key);
    if (found == outputs.end()) {
        const Stage previous = static_cast<Stage>(static_cast<int>(stage) - 1);
        found = outputs.emplace(key, RunStage(stage, StageOutput(previous, bytes, style), style)).first;
    }
    return found->second;
}

void CountAnswerBytes(benchmark::State& state, size_t answerBytes) {
    const double utf8Bytes = static_cast<double>(ToUtf8(Answer(answerBytes)).size());
    state.counters[kAnswerBytesCounter] = utf8Bytes;
    state.SetBytesProcessed(static_cast<int64_t>(utf8Bytes) * state.iterations());
}

void TimeStage(benchmark::State& state, Stage stage, size_t answerBytes, int style) {
    const Stage previous = static_cast<Stage>(static_cast<int>(stage) - 1);
    const Text& input = StageOutput(previous, answerBytes, style);
    for (auto _ : state) benchmark::DoNotOptimize(RunStage(stage, input, style));
    CountAnswerBytes(state, answerBytes);
}

void TimeWholePreparation(benchmark::State& state, size_t answerBytes, int style) {
    const Text& answer = Answer(answerBytes);
    const CleanUpOptions options = ChosenOptions(static_cast<ListStyle>(style), true, true);
    for (auto _ : state) benchmark::DoNotOptimize(PrepareMarkdown(answer, options));
    CountAnswerBytes(state, answerBytes);
}

void Register(const std::string& family, const std::function<void(benchmark::State&, size_t)>& body) {
    for (const AnswerSize& size : kSizes) {
        const size_t bytes = size.bytes;
        benchmark::RegisterBenchmark((family + "/" + size.label).c_str(),
                                     [body, bytes](benchmark::State& state) { body(state, bytes); })
            ->Unit(benchmark::kMillisecond);
    }
}

void RegisterAll() {
    const std::pair<const char*, Stage> steps[] = {{"NormalizeBulletLists", Stage::Bullets},
                                                   {"NormalizeMath", Stage::Math},
                                                   {"RemoveHorizontalRules", Stage::Rules},
                                                   {"RemoveHeadingEmojis", Stage::Headings}};
    for (const auto& [name, stage] : steps) {
        for (const Style& style : kStyles) {
            const Stage timed = stage;
            const int value = style.value;
            Register(std::string(name) + "/" + style.name,
                     [timed, value](benchmark::State& state, size_t bytes) { TimeStage(state, timed, bytes, value); });
        }
    }
    for (const Style& style : kStyles) {
        const int value = style.value;
        Register(std::string("WholePreparation/") + style.name,
                 [value](benchmark::State& state, size_t bytes) { TimeWholePreparation(state, bytes, value); });
    }
}

}  // namespace
}  // namespace plumade

int main(int argc, char** argv) {
    // Freed memory stays with the process, so every benchmark runs on a warm
    // heap whatever ran before it. By default glibc gives large blocks back to
    // the system, and the first touch of each fresh page (up to 24 us on the
    // project's virtual machines) falls on whichever size happens to need new
    // pages. A fresh process pays it once per page it uses; bench/converter_memory.sh
    // measures that case.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, -1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    plumade::RegisterAll();
    std::vector<std::string> labels;
    for (const auto& size : plumade::kSizes) labels.push_back(size.label);
    plumade::SummaryReporter reporter(labels, "WholePreparation", 20.0, 10.5, 12.0);
    reporter.SetEarlierTimes(plumade::ReadEarlierTimes(PLUMADE_EARLIER_TIMES), "the clean-up before it read the text at memory speed");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
