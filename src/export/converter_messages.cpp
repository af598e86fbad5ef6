#include "export/converter_messages.h"

#include <cstdint>
#include <vector>

#include "cleanup/utf.h"

namespace plumade {

namespace {

constexpr size_t kShownErrorLines = 10;
// What a Haskell program's runtime exits with when its heap limit is reached.
constexpr int kHeapExhaustedExitCode = 251;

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

}  // namespace

std::string ConverterExitedMessage(int exitCode) {
    return "Pandoc exited with code " + std::to_string(static_cast<int32_t>(exitCode)) + ".";
}

bool RanOutOfHeap(const ProcessResult& result) {
    return result.exitCode == kHeapExhaustedExitCode && result.errorOutput.find("Heap exhausted") != std::string::npos;
}

std::string ConverterOutOfMemoryMessage(int limitMb) {
    return "Pandoc ran out of memory (its limit is " + std::to_string(limitMb) +
           " MB). The document may be too large or too deeply nested.";
}

std::string UnsealedNotice(const std::string& sealingProblem) {
    return "The converter ran unsealed: " + sealingProblem + ".";
}

std::string PdfNeedsSealMessage(const std::string& sealingProblem) {
    return "A PDF is made only with the converter sealed, and " + sealingProblem + ".";
}

std::string ConverterWroteNothingMessage(const std::string& targetPath) {
    return "Pandoc finished without writing \"" + targetPath + "\".";
}

std::string WithErrorOutput(const std::string& message, const std::string& errorOutput) {
    const std::vector<std::string> lines = NonBlankLines(errorOutput);
    const size_t first = lines.size() > kShownErrorLines ? lines.size() - kShownErrorLines : 0;
    std::string result = message;
    for (size_t i = first; i < lines.size(); ++i) result += "\n" + lines[i];
    return result;
}

Text DecodeForDisplay(const std::string& bytes) {
    Text text;
    size_t start = 0;
    while (start < bytes.size()) {
        const Utf8Decoded decoded = FromUtf8(bytes.substr(start));
        text += decoded.text;
        if (!decoded.invalidOffset) break;
        text += u'\uFFFD';
        start += *decoded.invalidOffset + 1;
    }
    return text;
}

}  // namespace plumade
