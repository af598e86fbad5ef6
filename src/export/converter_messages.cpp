#include "export/converter_messages.h"

#include <cstdint>
#include <vector>

#include "cleanup/utf.h"

namespace plumade {

namespace {

constexpr size_t kShownErrorLines = 10;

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
