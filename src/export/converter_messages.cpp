/*
 * Turns export facts into the user's sentences. ExportFailureMessage picks the wording by failure
 * kind and appends the converter's last error lines where the kind carries them. ExportWarning
 * gathers the PDF's undrawable characters and the count of formulas set as code into one line.
 * Nothing here runs the converter; it only reads ExportFailure and ExportOutcome.
 */
#include "export/converter_messages.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <sstream>

#include "text/printable.h"

namespace plumade {

namespace {

constexpr size_t kShownErrorLines = 10;
constexpr size_t kShownCharacters = 5;

// Splits on CR and on LF alike, so a CR LF pair yields an empty piece between them; that piece,
// like any line of only spaces and tabs, is dropped.
std::vector<std::string> NonBlankLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        if (line.find_first_not_of(" \t") != std::string::npos) lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// "60", "10", or "0.2" for a limit of 200 ms.
std::string Seconds(int milliseconds) {
    std::ostringstream seconds;
    seconds << milliseconds / 1000.0;
    return seconds.str();
}

// The message, then under it the last lines of the converter's error output,
// labelled as the converter's: the answer can make it say anything, so its
// control characters are shown, not sent.
std::string WithErrorOutput(const std::string& message, const std::string& errorOutput) {
    const std::vector<std::string> lines = NonBlankLines(errorOutput);
    if (lines.empty()) return message;
    const size_t first = lines.size() > kShownErrorLines ? lines.size() - kShownErrorLines : 0;
    std::string result = message + "\nThe converter reported: " + Printable(lines[first]);
    for (size_t i = first + 1; i < lines.size(); ++i) result += "\n" + Printable(lines[i]);
    return result;
}

std::string FailureMessage(const ExportFailure& failure, const OutputFormats& formats) {
    // Every kind the enum lists returns here; the final return is reached only by a value outside
    // those cases.
    switch (failure.kind) {
        case ExportFailureKind::UnsupportedFormat:
            return "Unsupported file format.\nSave the document with the extension " + ListedExtensions(formats) + ".";
        case ExportFailureKind::ConverterNotStarted: return "Failed to start pandoc. Ensure it is installed and in PATH.";
        case ExportFailureKind::ConverterTimedOut:
            return WithErrorOutput(
                "Pandoc took longer than " + Seconds(failure.timeLimitMs) + " seconds and was stopped.",
                failure.errorOutput);
        case ExportFailureKind::Interrupted: return "The export was interrupted.";
        case ExportFailureKind::ConverterOutOfMemory:
            return "Pandoc ran out of memory (its limit is " + std::to_string(failure.memoryLimitMb) +
                   " MB). The document may be too large or too deeply nested.";
        case ExportFailureKind::ConverterExited:
            return WithErrorOutput(
                "Pandoc exited with code " + std::to_string(static_cast<int32_t>(failure.exitCode)) + ".",
                failure.errorOutput);
        case ExportFailureKind::ConverterWroteNothing:
            return WithErrorOutput("Pandoc finished without writing \"" + Printable(failure.targetPath) + "\".",
                                   failure.errorOutput);
        case ExportFailureKind::PdfNeedsSeal:
            return "A PDF is made only with the converter sealed, and " + failure.sealingProblem + ".";
        case ExportFailureKind::PdfEngineNotStarted: return "Failed to start xelatex. Ensure it is installed and in PATH.";
        case ExportFailureKind::TargetExists: return "\"" + Printable(failure.targetPath) + "\" exists and is kept.";
    }
    return failure.what();
}

}  // namespace

std::string ExportFailureMessage(const std::exception& failure, const OutputFormats& formats) {
    // Anything that is not an ExportFailure, such as a file error, is shown by its own what() text
    // unchanged.
    const auto* exportFailure = dynamic_cast<const ExportFailure*>(&failure);
    return exportFailure ? FailureMessage(*exportFailure, formats) : failure.what();
}

std::string UnsealedNotice(const std::string& sealingProblem) {
    return "The converter ran unsealed: " + sealingProblem + ".";
}

std::string CharacterLabel(char32_t code) {
    char label[16];
    // %04X pads to at least four hex digits, so 0x41 gives "U+0041" and 0x1F9EE gives "U+1F9EE";
    // 16 bytes hold any 32-bit value.
    std::snprintf(label, sizeof label, "U+%04X", static_cast<unsigned>(code));
    UErrorCode status = U_ZERO_ERROR;
    char name[128];
    // The extended name gives a character without one its kind: "<private use area-E000>".
    const int32_t length =
        u_charName(static_cast<UChar32>(code), U_EXTENDED_CHAR_NAME, name, sizeof name, &status);
    // A failed lookup, an empty name or a name that fills the whole buffer leaves just the code,
    // so the label is never cut short.
    if (U_FAILURE(status) || length <= 0 || length >= static_cast<int32_t>(sizeof name)) return label;
    return std::string(label) + " " + std::string(name, static_cast<size_t>(length));
}

std::string MissingCharactersNote(const std::vector<char32_t>& characters) {
    if (characters.empty()) return "";
    const size_t count = characters.size();
    std::string warning = std::to_string(count) + (count == 1 ? " character" : " characters") +
                          " could not be drawn in the PDF: ";
    // With 7 characters, the count says 7, the first five labels follow, and the trailing mark
    // shows that more were left out.
    for (size_t i = 0; i < std::min(count, kShownCharacters); ++i) {
        warning += (i > 0 ? ", " : "") + CharacterLabel(characters[i]);
    }
    if (count > kShownCharacters) warning += ", \xE2\x80\xA6";  // …
    return warning;
}

std::string ExportWarning(const ExportOutcome& outcome) {
    std::vector<std::string> parts;
    if (!outcome.missingCharacters.empty()) parts.push_back(MissingCharactersNote(outcome.missingCharacters));
    const size_t formulas = outcome.formulasShownAsCode;
    if (formulas > 0) {
        parts.push_back(std::to_string(formulas) +
                        (formulas == 1 ? " formula holds more than math and shows as code"
                                       : " formulas hold more than math and show as code"));
    }
    if (parts.empty()) return "";
    // Parts are joined by "; ", so two missing characters and one formula give "Exported; 2
    // characters could not be drawn in the PDF: ...; 1 formula holds more than math and shows as
    // code".
    std::string warning = "Exported; " + parts.front();
    for (size_t i = 1; i < parts.size(); ++i) warning += "; " + parts[i];
    return warning;
}

}  // namespace plumade
