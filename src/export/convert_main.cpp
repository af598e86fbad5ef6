// plumade-convert: the export without a window.
#include <plumade/maker_details.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "export/answer_conversion.h"
#include "export/batch_conversion.h"
#include "export/convert_options.h"
#include "export/converter_messages.h"
#include "export/platform/system.h"
#include "export/platform/termination_signals.h"
#include "platform/paths.h"
#include "text/printable.h"

namespace {

using namespace plumade;

// Exit statuses: kExportFailed covers a failed export and a refused input; kBadUsage covers a bad
// command line and an unreadable input.
constexpr int kDone = 0;
constexpr int kExportFailed = 1;
constexpr int kBadUsage = 2;

// "-" means standard output. A file is opened with truncation, so an existing file is replaced.
// The stream's state is checked after close, so a failure to flush the last bytes also makes the
// write fail.
bool WriteBytes(const std::string& path, const std::string& bytes) {
    if (path == "-") {
        std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::cout.flush();
        return static_cast<bool>(std::cout);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    return static_cast<bool>(file);
}

// The problem quotes the command line, whose words may be file names.
int Usage(const std::string& problem) {
    std::cerr << "plumade-convert: " << Printable(problem) << "\nTry 'plumade-convert --help' for more information.\n";
    return kBadUsage;
}

// An input that cannot be read is a usage problem; one that is refused
// (no file, too large) fails the export.
int InputProblem(const std::string& problem, bool refused) {
    std::cerr << "plumade-convert: " << problem << "\n";
    return refused ? kExportFailed : kBadUsage;
}

int Failed(const std::string& message) {
    std::cerr << "Error: " << message << "\n";
    return kExportFailed;
}

// --emit-markdown path: reads the single input, prepares its Markdown with the chosen clean-up,
// writes it and runs no converter. Input problems go through InputProblem, so the exit status
// matches the other paths.
int EmitMarkdown(const ConvertOptions& options) {
    const AnswerText answer = ReadAnswer(options.inputs.front());
    if (!answer.text) return InputProblem(answer.problem, answer.refused);
    try {
        if (!WriteBytes(*options.emitMarkdown, PrepareMarkdown(*answer.text, options.cleanUp))) {
            return Failed("Cannot write \"" + Printable(*options.emitMarkdown) + "\".");
        }
        return kDone;
    } catch (const std::exception& failure) {
        return Failed(ExportFailureMessage(failure));
    }
}

// Turns a conversion's end into the exit status: Unreadable gives kBadUsage; Refused, Failed and
// TargetExists give kExportFailed. Only Done goes on to print any sealing notice and warning to
// standard error and return kDone.
int Reported(const AnswerConversion& conversion) {
    switch (conversion.end) {
        case AnswerConversion::End::Unreadable: return InputProblem(conversion.problem, false);
        case AnswerConversion::End::Refused: return InputProblem(conversion.problem, true);
        case AnswerConversion::End::Failed:
        case AnswerConversion::End::TargetExists: return Failed(conversion.problem);
        case AnswerConversion::End::Done: break;
    }
    const ExportOutcome& outcome = conversion.outcome;
    // A sealing problem does not fail the export: only a notice is printed.
    if (outcome.sealingProblem) {
        std::cerr << "plumade-convert: " << UnsealedNotice(*outcome.sealingProblem) << "\n";
    }
    const std::string warning = ExportWarning(outcome);
    if (!warning.empty()) std::cerr << warning << "\n";
    return kDone;
}

// The document is made in a private folder of its own and read back whole,
// so that folder is gone before anything reaches standard output.
int ConvertToStandardOutput(const ConvertOptions& options, const ExportSettings& settings) {
    const std::string& input = options.inputs.front();
    // An HTML page without a heading is titled by the file's name.
    const std::string name = input == "-" ? "answer" : std::filesystem::path(input).stem().string();
    AnswerConversion conversion;
    std::string document;
    try {
        const ExportFolder folder(settings.tempFolder);
        const std::string target = JoinPath(folder.path(), name + options.format);
        conversion = ConvertAnswer(input, target, options.cleanUp, settings);
        std::ifstream file(target, std::ios::binary);
        // The file is read whatever the conversion's end; if no target was written the stream
        // fails and document stays empty. Reported then decides whether it is written.
        document.assign(std::istreambuf_iterator<char>(file), {});
    } catch (const std::exception& failure) {
        return Failed(ExportFailureMessage(failure));
    }
    const int status = Reported(conversion);
    // Only a finished conversion writes the document; a failed write to standard output turns
    // kDone into kExportFailed.
    if (status == kDone && !WriteBytes("-", document)) return Failed("Cannot write to standard output.");
    return status;
}

// --emit-markdown takes precedence, then --output-dir's batch, then "-o -", and otherwise a single
// conversion to the named target. Remote images are set in the settings before any conversion.
int Run(const ConvertOptions& options) {
    if (options.emitMarkdown) return EmitMarkdown(options);
    ExportSettings settings = DefaultExportSettings();
    settings.allowRemoteImages = options.allowRemoteImages;
    if (!options.outputFolder.empty()) return ConvertBatch(options, settings);
    if (options.output == "-") return ConvertToStandardOutput(options, settings);
    return Reported(ConvertAnswer(options.inputs.front(), options.output, options.cleanUp, settings));
}

}  // namespace

int main(int argc, char** argv) {
    const ParsedConvertOptions parsed = ParseConvertOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) return Usage(parsed.error);
    if (parsed.options.showHelp) {
        std::cout << ConvertUsage();
        return kDone;
    }
    if (parsed.options.showVersion) {
        std::cout << "plumade-convert " << maker::kFileVersion << "\n";
        return kDone;
    }
    // Installed only after help and version are answered, and before any export starts, so a
    // termination signal reaches an export that is running.
    InterruptConverterOnTerminationSignals();
    const int status = Run(parsed.options);
    // Every export has removed its folder; now end as the signal asked.
    if (ReceivedTerminationSignal() != 0) EndBySignal(ReceivedTerminationSignal());
    return status;
}
