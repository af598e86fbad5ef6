#include "export/batch_conversion.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>
#include <thread>

#include "export/answer_conversion.h"
#include "export/answer_files.h"
#include "export/converter_messages.h"
#include "export/platform/termination_signals.h"
#include "text/printable.h"

namespace plumade {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// One input file and where it goes; a problem makes it fail without a conversion.
struct BatchFile {
    std::string input;   // as found: named, or in an input folder
    std::string source;  // where its bytes are read: the input, or the file its link names
    std::string output;
    std::string problem;
};

bool IsAnswerFile(const fs::directory_entry& entry) {
    std::error_code error;
    if (!entry.is_regular_file(error)) return false;
    return IsAnswerFileName(entry.path().string());
}

bool IsInside(const fs::path& file, const fs::path& folder) {
    return std::mismatch(folder.begin(), folder.end(), file.begin(), file.end()).first == folder.end();
}

// An answer file of an input folder, relative to it, and the file read for it.
struct FoundFile {
    fs::path name;
    fs::path source;
};

// The answer files of a folder, in name order. A symbolic link counts only
// when the file it names lies inside the folder: a folder someone else made
// (an unpacked archive) must not turn ~/.ssh/id_rsa into a page next to its
// answers. Such links are listed in skippedLinks.
std::vector<FoundFile> AnswerFilesIn(const fs::path& folder, bool recursive, std::vector<fs::path>& skippedLinks,
                                     std::error_code& error) {
    std::vector<FoundFile> found;
    const fs::path realFolder = fs::canonical(folder, error);
    if (error) return found;
    const auto keep = [&](const fs::directory_entry& entry) {
        if (!IsAnswerFile(entry)) return;
        const fs::path name = entry.path().lexically_relative(folder);
        std::error_code unresolved;
        if (!entry.is_symlink(unresolved)) {
            found.push_back({name, entry.path()});
            return;
        }
        const fs::path source = fs::canonical(entry.path(), unresolved);
        if (unresolved || !IsInside(source, realFolder)) {
            skippedLinks.push_back(entry.path());
        } else {
            found.push_back({name, source});
        }
    };
    if (recursive) {
        fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error);
        for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) keep(*entry);
    } else {
        fs::directory_iterator entry(folder, error);
        for (; !error && entry != fs::directory_iterator(); entry.increment(error)) keep(*entry);
    }
    std::sort(found.begin(), found.end(), [](const FoundFile& a, const FoundFile& b) { return a.name < b.name; });
    return found;
}

// The output folder, then the input's name (or its place below its input
// folder) with the format's extension.
std::string OutputFor(const ConvertOptions& options, fs::path name) {
    return (fs::path(options.outputFolder) / name.replace_extension(options.format)).string();
}

struct BatchPlan {
    std::vector<BatchFile> files;
    std::vector<fs::path> skippedLinks;  // links of input folders to files outside them
};

BatchPlan PlanBatch(const ConvertOptions& options) {
    BatchPlan plan;
    std::vector<BatchFile>& files = plan.files;
    for (const std::string& input : options.inputs) {
        std::error_code error;
        if (!fs::is_directory(input, error)) {
            files.push_back({input, input, OutputFor(options, fs::path(input).filename()), ""});
            continue;
        }
        for (const FoundFile& found : AnswerFilesIn(input, options.recursive, plan.skippedLinks, error)) {
            files.push_back({(fs::path(input) / found.name).string(), found.source.string(),
                             OutputFor(options, found.name), ""});
        }
        if (error) files.push_back({input, input, "", "cannot read " + Printable(input) + ": " + error.message()});
    }
    // notes.md and notes.txt would write the same file: the later one fails.
    std::map<fs::path, std::string> firstInputFor;
    for (BatchFile& file : files) {
        if (file.output.empty()) continue;
        const auto [first, isFirst] = firstInputFor.emplace(fs::path(file.output).lexically_normal(), file.input);
        if (!isFirst) file.problem = Printable(file.output) + " is already the output of " + Printable(first->second);
    }
    return plan;
}

// At most two conversions per core: each is a whole converter with its own
// memory, and more at once only make every one of them slower.
size_t JobsFor(const ConvertOptions& options) {
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    if (options.jobs == 0) return cores;
    if (options.jobs <= 2 * cores) return options.jobs;
    std::cerr << "plumade-convert: --jobs " << options.jobs << " lowered to " << 2 * cores << ", twice the "
              << cores << (cores == 1 ? " core\n" : " cores\n");
    return 2 * cores;
}

std::string Seconds(Clock::duration duration) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", std::chrono::duration<double>(duration).count());
    return text;
}

// Further lines of a report, indented under its first.
std::string Indented(const std::string& text) {
    std::string result;
    for (const char c : text) result += c == '\n' ? std::string("\n  ") : std::string(1, c);
    return result;
}

struct FileReport {
    bool converted = false;
    std::string text;  // the line after the counter, and the notes under it
};

// The names in a report are Printable: a file named with a line break, or
// with a terminal's commands, must neither fake a line nor reach the terminal.
FileReport ConvertFile(const BatchFile& file, const ConvertOptions& options, const ExportSettings& settings) {
    const auto failed = [&](const std::string& problem) {
        return FileReport{false, Printable(file.input) + " failed: " + Indented(problem)};
    };
    const std::string exists = Printable(file.output) + " exists; use --force to replace it";
    if (!file.problem.empty()) return failed(file.problem);
    std::error_code error;
    // Checked now to spare the work; the final rename checks again.
    if (!options.replaceExisting && fs::exists(fs::symlink_status(file.output, error))) return failed(exists);
    fs::create_directories(fs::path(file.output).parent_path(), error);  // a subfolder of a --recursive input

    const Clock::time_point start = Clock::now();
    const AnswerConversion conversion = ConvertAnswer(file.source, file.output, options.cleanUp, settings);
    if (conversion.end == AnswerConversion::End::TargetExists) return failed(exists);
    if (conversion.end != AnswerConversion::End::Done) return failed(conversion.problem);
    std::string text = Printable(file.input) + " \xE2\x86\x92 " + Printable(file.output) + " (" +
                       Seconds(Clock::now() - start) + ")";  // →
    const ExportOutcome& outcome = conversion.outcome;
    if (outcome.sealingProblem) text += "\n  " + UnsealedNotice(*outcome.sealingProblem);
    const std::string warning = ExportWarning(outcome);
    if (!warning.empty()) text += "\n  " + warning;
    return {true, text};
}

// The lines on standard error, one per finished file; on a terminal also a
// counter below them that changes as files start and finish.
class BatchProgress {
public:
    BatchProgress(size_t total, bool live) : total_(total), live_(live) { Redraw(); }

    void Started() {
        const std::lock_guard<std::mutex> lock(mutex_);
        ++running_;
        Redraw();
    }

    void Finished(const FileReport& report) {
        const std::lock_guard<std::mutex> lock(mutex_);
        --running_;
        ++finished_;
        failed_ += report.converted ? 0 : 1;
        Clear();
        std::cerr << Counter() << report.text << "\n";
        Redraw();
    }

    // Takes the counter away; the summary, unless the batch was ended early.
    void Close(Clock::duration elapsed, bool summary) {
        Clear();
        if (!summary) return;
        std::cerr << (total_ - failed_) << " of " << total_ << " converted";
        if (failed_ > 0) std::cerr << ", " << failed_ << " failed";
        std::cerr << " (" << Seconds(elapsed) << ")\n";
    }

    bool AnyFailed() const { return failed_ > 0; }

private:
    std::string Counter() const { return "[" + std::to_string(finished_) + "/" + std::to_string(total_) + "] "; }

    void Redraw() {
        Clear();
        if (live_) std::cerr << Counter() << running_ << " converting\xE2\x80\xA6" << std::flush;  // …
    }

    void Clear() {
        if (live_) std::cerr << "\r\033[K";
    }

    std::mutex mutex_;
    const size_t total_;
    const bool live_;
    size_t running_ = 0;
    size_t finished_ = 0;
    size_t failed_ = 0;
};

}  // namespace

int ConvertBatch(const ConvertOptions& options, const ExportSettings& settings) {
    const Clock::time_point start = Clock::now();
    const BatchPlan plan = PlanBatch(options);
    for (const fs::path& link : plan.skippedLinks) {
        std::cerr << "plumade-convert: skipped " << Printable(link.string())
                  << ": a symbolic link to a file outside its input folder\n";
    }
    const std::vector<BatchFile>& files = plan.files;
    if (files.empty()) {
        std::cerr << "plumade-convert: no " << JoinWords(kAnswerFileExtensions, ", ", " or ")
                  << " file in the input folders\n";
        return 1;
    }
    std::error_code error;
    fs::create_directories(options.outputFolder, error);
    if (error) {
        std::cerr << "plumade-convert: cannot create " << Printable(options.outputFolder) << ": " << error.message()
                  << "\n";
        return 1;
    }
    // Without --force, what another run writes meanwhile is kept as well.
    ExportSettings batchSettings = settings;
    batchSettings.replaceExistingTarget = options.replaceExisting;
    const size_t jobs = JobsFor(options);

    BatchProgress progress(files.size(), isatty(STDERR_FILENO) != 0);
    std::atomic<size_t> next{0};
    const auto convertFiles = [&] {
        while (ReceivedTerminationSignal() == 0) {
            const size_t i = next++;
            if (i >= files.size()) return;
            progress.Started();
            progress.Finished(ConvertFile(files[i], options, batchSettings));
        }
    };
    std::vector<std::thread> workers;
    for (size_t i = 0; i < std::min(jobs, files.size()); ++i) workers.emplace_back(convertFiles);
    for (std::thread& worker : workers) worker.join();

    progress.Close(Clock::now() - start, ReceivedTerminationSignal() == 0);
    return progress.AnyFailed() ? 1 : 0;
}

}  // namespace plumade
