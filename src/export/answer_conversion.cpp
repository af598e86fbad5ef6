#include "export/answer_conversion.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "export/converter_messages.h"
#include "export/temporary_file.h"
#include "text/utf.h"

namespace plumade {

namespace {

AnswerText Unreadable(const std::string& path, int error) {
    return {std::nullopt, "cannot read " + path + ": " + std::strerror(error)};
}

}  // namespace

AnswerText ReadAnswer(const std::string& path) {
    FILE* file = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
    if (file == nullptr) return Unreadable(path, errno);
    std::string bytes;
    char buffer[64 * 1024];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
    const int readError = std::ferror(file) != 0 ? errno : 0;  // a folder opens, and fails here
    if (file != stdin) std::fclose(file);
    if (readError != 0) return Unreadable(path, readError);

    const size_t skipped = bytes.compare(0, 3, kByteOrderMark) == 0 ? 3 : 0;
    Utf8Decoded decoded = FromUtf8(bytes.substr(skipped));
    if (decoded.invalidOffset) {
        return {std::nullopt,
                "the input is not valid UTF-8 at byte offset " + std::to_string(*decoded.invalidOffset + skipped)};
    }
    return {std::move(decoded.text), ""};
}

AnswerConversion ConvertAnswer(const std::string& input, const std::string& target, const CleanUpOptions& cleanUp,
                               const ExportSettings& settings) {
    const AnswerText answer = ReadAnswer(input);
    if (!answer.text) return {AnswerConversion::End::Unreadable, answer.problem, {}};
    try {
        const std::string absoluteTarget = std::filesystem::absolute(target).string();
        const ExportOutcome outcome = ExportDocument(*answer.text, cleanUp, absoluteTarget, settings, [] {});
        return {AnswerConversion::End::Done, "", outcome};
    } catch (const std::exception& failure) {
        return {AnswerConversion::End::Failed, ExportFailureMessage(failure), {}};
    }
}

}  // namespace plumade
