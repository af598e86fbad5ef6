#include "export/pdf_engine.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "export/colour_emoji.h"
#include "export/converter_location.h"
#include "export/converter_runs.h"
#include "export/missing_characters.h"
#include "export/pdf_fonts.h"
#include "export/platform/system.h"
#include "export/temporary_file.h"
#include "export/text_scripts.h"
#include "platform/paths.h"
#include "text/utf.h"

namespace plumade {

namespace {

constexpr const char* kLabelsChanged = "LaTeX Warning: Label(s) may have changed.";
constexpr const char* kUndefinedReferences = "LaTeX Warning: There were undefined references.";
// A table's columns are as wide as its widest cells only from the second run
// on: the first sets each row by itself, headers squeezed over their columns.
// The tables filter measures the columns of most tables itself; it names
// those it left to the engine.
constexpr const char* kTableWidthsChanged = "Package longtable Warning: Table widths have changed. Rerun LaTeX.";
constexpr const char* kTableLeftToEngine = "Plumade: table widths settle on the next run.";

bool StartsLine(const std::string& log, size_t at) { return at == 0 || log[at - 1] == '\n'; }

// The start of the first line that begins with prefix, or npos.
size_t FindLineStart(const std::string& log, const std::string& prefix, size_t from = 0) {
    for (size_t at = log.find(prefix, from); at != std::string::npos; at = log.find(prefix, at + 1)) {
        if (StartsLine(log, at)) return at;
    }
    return std::string::npos;
}

// A line "l.<number> ...": where TeX stopped reading.
bool IsStoppedAtLine(const std::string& line) {
    return line.size() > 2 && line.compare(0, 2, "l.") == 0 && line[2] >= '0' && line[2] <= '9';
}

constexpr size_t kMostErrorLines = 10;

// At most this much of the end of the engine's log is read.
constexpr std::streamoff kKeptLogBytes = 1024 * 1024;

std::string ReadLogEnd(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return "";
    const std::streamoff size = file.tellg();
    const std::streamoff kept = std::min(size, kKeptLogBytes);
    file.seekg(size - kept);
    std::string log(static_cast<size_t>(kept), '\0');
    file.read(log.data(), kept);
    return log;
}

bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

}  // namespace

void PrepareForPdfEngine(const ExportJob& job, ConverterInputs& inputs) {
    const std::string& markdown = job.markdown;
    const Text text = FromUtf8(markdown.substr(markdown.compare(0, 3, kByteOrderMark) == 0 ? 3 : 0)).text;
    const ScriptSet scripts = DetectScripts(text);
    inputs.forPdfEngine = true;
    inputs.colourEmoji = WriteEmojiPictures(EmojiSequences(text), job.folder) > 0;
    WritePrivateFile(job.folder, kPdfHeaderFileName,
                     PdfHeader(PdfFontHeader(scripts, CharactersOutsideScripts(text), SystemFontFiles()),
                               inputs.colourEmoji));
    inputs.pdfHeaderPath = JoinPath(job.folder, kPdfHeaderFileName);
    inputs.rightToLeft = HasRightToLeft(scripts);
}

std::string RunPdfEngine(const ExportJob& job, ConverterRuns& runs, ExportOutcome& outcome) {
    const std::optional<std::string> engine =
        LocatePdfEngine(job.settings.programFolder, job.settings.converterSearchPath);
    if (!engine) throw ExportFailure(ExportFailureKind::PdfEngineNotStarted);
    const ConverterCommand command = BuildPdfEngineCommand();
    const std::string jobPath = JoinPath(job.folder, kPdfJobName);
    std::string log;
    for (int run = 0; run < 2; ++run) {
        const ProcessResult result = runs.Run(*engine, command, ExportFailureKind::PdfEngineNotStarted);
        log = ReadLogEnd(jobPath + ".log");
        // The engine runs only sealed, under the memory limit.
        if (RanOutOfMemory(result)) throw OutOfMemory(kSealedMemoryLimitMb);
        if (result.exitCode != 0) {
            ExportFailure failure(ExportFailureKind::ConverterExited);
            failure.exitCode = kPdfEngineFailedExitCode;
            failure.errorOutput = PdfEngineErrorReport(log);
            throw failure;
        }
        if (!NeedsSecondRun(log)) break;
    }
    if (!FileExists(jobPath + ".pdf")) {
        ExportFailure failure(ExportFailureKind::ConverterWroteNothing);
        failure.targetPath = job.targetPath;
        throw failure;
    }
    outcome.missingCharacters = MissingCharacters(log);
    return jobPath + ".pdf";
}

std::string PdfHeader(const std::string& fontHeader, bool emojiPictures) {
    std::string header = "\\usepackage[version=4]{mhchem}\n";
    if (emojiPictures) {
        // A picture as tall as the text's capitals and descenders together, on its baseline.
        header += "\\usepackage{graphicx}\n"
                  "\\DeclareRobustCommand\\plumadeEmoji[1]{\\raisebox{-0.2em}{\\includegraphics[height=1em]{#1}}}\n";
    }
    return header + fontHeader;
}

ConverterCommand BuildPdfEngineCommand() {
    ConverterCommand command;
    command.arguments = {"-no-shell-escape", "-halt-on-error", "-interaction=nonstopmode",
                         std::string(kPdfJobName) + ".tex"};
    // Log lines unbroken, so a missing character's report is read whole.
    command.environment = {"openin_any=p", "openout_any=p", "max_print_line=10000"};
    return command;
}

bool NeedsSecondRun(const std::string& log) {
    if (log.find(kTableWidthsChanged) != std::string::npos && log.find(kTableLeftToEngine) != std::string::npos)
        return true;
    return log.find(kLabelsChanged) != std::string::npos && log.find(kUndefinedReferences) != std::string::npos;
}

std::string PdfEngineErrorReport(const std::string& log) {
    std::string report = "Error producing PDF.\n";
    size_t start = FindLineStart(log, "! ");
    for (size_t lines = 0; start != std::string::npos && start < log.size() && lines < kMostErrorLines; ++lines) {
        size_t end = log.find('\n', start);
        if (end == std::string::npos) end = log.size();
        const std::string line = log.substr(start, end - start);
        report += line + "\n";
        if (IsStoppedAtLine(line)) break;
        start = end + 1;
    }
    return report;
}

}  // namespace plumade
