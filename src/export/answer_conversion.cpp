/*
 * Reads one answer file and runs it through the export, turning every outcome into an
 * AnswerConversion. ReadAnswer reads the bytes under a size limit, drops a leading byte-order mark
 * and decodes UTF-8. ConvertAnswer calls it first, exports only when text came back, and catches
 * export failures into worded problems.
 */
#include "export/answer_conversion.h"

#include <filesystem>

#include "export/converter_messages.h"
#include "export/largest_answer.h"
#include "export/platform/input_file.h"
#include "export/temporary_file.h"
#include "text/printable.h"
#include "text/utf.h"

namespace plumade {

namespace {

// Shown for standard input, whose path is "-".
std::string InputName(const std::string& path) { return path == "-" ? "standard input" : Printable(path); }

AnswerText Unreadable(const std::string& path, const std::string& reason, bool refused = false) {
    return {std::nullopt, "cannot read " + InputName(path) + ": " + reason, refused};
}

}  // namespace

AnswerText ReadAnswer(const std::string& path) {
    const InputFile file = ReadInputFile(path, kLargestAnswerFile);
    switch (file.outcome) {
        case InputFile::Outcome::Read: break;
        case InputFile::Outcome::CannotOpen:
        case InputFile::Outcome::CannotRead: return Unreadable(path, file.error.message());
        case InputFile::Outcome::NotAFile: return Unreadable(path, "it is " + file.kind + ", not a file", true);
        case InputFile::Outcome::TooLarge:
            return Unreadable(path, "it holds more than " + LargestAnswerFileText(), true);
    }
    const std::string& bytes = file.bytes;
    // Three bytes are skipped only when the file opens with the byte-order mark; a shorter file
    // compares unequal and is decoded whole.
    const size_t skipped = bytes.compare(0, 3, kByteOrderMark) == 0 ? 3 : 0;
    Utf8Decoded decoded = FromUtf8(bytes.substr(skipped));
    if (decoded.invalidOffset) {
        // The offset counts from the start of the file: a bad byte at decoded offset 10 behind a
        // mark is reported at 13.
        return {std::nullopt,
                "the input is not valid UTF-8 at byte offset " + std::to_string(*decoded.invalidOffset + skipped)};
    }
    return {std::move(decoded.text), ""};
}

AnswerConversion ConvertAnswer(const std::string& input, const std::string& target, const CleanUpOptions& cleanUp,
                               const ExportSettings& settings) {
    const AnswerText answer = ReadAnswer(input);
    if (!answer.text) {
        // The reader's refused flag chooses between Refused and Unreadable; its problem is passed
        // on as it stands.
        return {answer.refused ? AnswerConversion::End::Refused : AnswerConversion::End::Unreadable, answer.problem, {}};
    }
    try {
        const std::string absoluteTarget = std::filesystem::absolute(target).string();
        const ExportOutcome outcome = ExportDocument(*answer.text, cleanUp, absoluteTarget, settings, [] {});
        return {AnswerConversion::End::Done, "", outcome};
    } catch (const ExportFailure& failure) {
        // A target that appeared during the export gets its own end, so that callers can word it
        // apart from other failures.
        const bool exists = failure.kind == ExportFailureKind::TargetExists;
        return {exists ? AnswerConversion::End::TargetExists : AnswerConversion::End::Failed,
                ExportFailureMessage(failure), {}};
    } catch (const std::exception& failure) {
        // Any other standard exception also ends as Failed, with a worded message.
        return {AnswerConversion::End::Failed, ExportFailureMessage(failure), {}};
    }
}

}  // namespace plumade
