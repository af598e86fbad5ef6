#include "export/page_title.h"

#include <filesystem>
#include <optional>

#include "export/converter_command.h"
#include "export/temporary_file.h"

namespace plumade {

namespace {

constexpr const char* kSpaces = " \t";

std::string TrimSpaces(const std::string& text) {
    const size_t first = text.find_first_not_of(kSpaces);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
}

size_t Indent(const std::string& line) {
    const size_t first = line.find_first_not_of(' ');
    return first == std::string::npos ? line.size() : first;
}

// "```" or "~~~" (or longer) after at most three spaces: the fence's mark.
std::optional<std::string> FenceMark(const std::string& line) {
    const size_t start = Indent(line);
    if (start > 3 || start >= line.size() || (line[start] != '`' && line[start] != '~')) return std::nullopt;
    const size_t end = line.find_first_not_of(line[start], start);
    const size_t length = (end == std::string::npos ? line.size() : end) - start;
    if (length < 3) return std::nullopt;
    return line.substr(start, length);
}

// The heading's text, or nothing when the line is no ATX heading.
std::optional<std::string> HeadingText(const std::string& line) {
    const size_t start = Indent(line);
    if (start > 3) return std::nullopt;
    const size_t hashesEnd = line.find_first_not_of('#', start);
    const size_t level = (hashesEnd == std::string::npos ? line.size() : hashesEnd) - start;
    if (level < 1 || level > 6) return std::nullopt;
    if (hashesEnd != std::string::npos && line[hashesEnd] != ' ' && line[hashesEnd] != '\t') return std::nullopt;
    std::string text = TrimSpaces(hashesEnd == std::string::npos ? "" : line.substr(hashesEnd));
    // A closing run of "#" goes when a space comes before it.
    const size_t closing = text.find_last_not_of('#');
    if (closing == std::string::npos) return std::string();
    if (closing + 1 < text.size() && (text[closing] == ' ' || text[closing] == '\t')) text = text.substr(0, closing);
    std::string plain;
    for (const char c : TrimSpaces(text)) {
        if (c != '*' && c != '`') plain += c;
    }
    return TrimSpaces(plain);
}

// At most maxCharacters characters of UTF-8 text, control characters made spaces.
std::string Shortened(const std::string& text, size_t maxCharacters) {
    std::string result;
    size_t characters = 0;
    for (const char c : text) {
        const bool continuation = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
        if (!continuation && characters++ == maxCharacters) break;
        const bool control = static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
        result += control ? ' ' : c;
    }
    return result;
}

std::string WholeTitle(const std::string& markdown, const std::string& targetPath) {
    std::optional<std::string> openFence;
    size_t start = markdown.compare(0, 3, kByteOrderMark) == 0 ? 3 : 0;
    while (start < markdown.size()) {
        size_t end = markdown.find_first_of("\r\n", start);
        if (end == std::string::npos) end = markdown.size();
        const std::string line = markdown.substr(start, end - start);
        start = end + 1;
        const std::optional<std::string> fence = FenceMark(line);
        if (openFence) {
            if (fence && fence->front() == openFence->front() && fence->size() >= openFence->size()) openFence.reset();
        } else if (fence) {
            openFence = fence;
        } else if (const std::optional<std::string> heading = HeadingText(line); heading && !heading->empty()) {
            return *heading;
        }
    }
    return std::filesystem::path(targetPath).stem().string();
}

}  // namespace

std::string PageTitle(const std::string& markdown, const std::string& targetPath) {
    return Shortened(WholeTitle(markdown, targetPath), kPageTitleMaxCharacters);
}

}  // namespace plumade
