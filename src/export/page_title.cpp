#include "export/page_title.h"

#include <filesystem>
#include <optional>

#include "cleanup/document.h"
#include "export/converter_command.h"
#include "export/temporary_file.h"
#include "text/utf.h"

namespace plumade {

namespace {

constexpr const char16_t* kSpaces = u" \t";

Text TrimSpaces(TextView text) {
    const size_t first = text.find_first_not_of(kSpaces);
    if (first == TextView::npos) return Text();
    return Text(text.substr(first, text.find_last_not_of(kSpaces) - first + 1));
}

// The heading's text, or nothing when the line is no ATX heading.
std::optional<Text> HeadingText(TextView line) {
    const size_t start = line.find_first_not_of(u' ');
    if (start == TextView::npos || start > 3) return std::nullopt;
    const size_t hashesEnd = line.find_first_not_of(u'#', start);
    const size_t level = (hashesEnd == TextView::npos ? line.size() : hashesEnd) - start;
    if (level < 1 || level > 6) return std::nullopt;
    if (hashesEnd != TextView::npos && line[hashesEnd] != u' ' && line[hashesEnd] != u'\t') return std::nullopt;
    Text text = TrimSpaces(hashesEnd == TextView::npos ? TextView() : line.substr(hashesEnd));
    // A closing run of "#" goes when a space comes before it.
    const size_t closing = text.find_last_not_of(u'#');
    if (closing == Text::npos) return Text();
    if (closing + 1 < text.size() && (text[closing] == u' ' || text[closing] == u'\t')) text = text.substr(0, closing);
    Text plain;
    for (const char16_t c : TrimSpaces(text)) {
        if (c != u'*' && c != u'`') plain += c;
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
    const size_t start = markdown.compare(0, 3, kByteOrderMark) == 0 ? 3 : 0;
    // The structure the clean-up read, so that what it leaves as code (a
    // comment in a script, a line of a code span) is no title here either.
    const Text answer = FromUtf8(markdown.substr(start)).text;
    const Document document = ReadDocument(answer);
    for (const DocumentLine& line : document.lines) {
        if (!IsFreeText(line)) continue;
        if (const std::optional<Text> heading = HeadingText(line.text); heading && !heading->empty()) {
            return ToUtf8(*heading);
        }
    }
    return std::filesystem::path(targetPath).stem().string();
}

}  // namespace

std::string PageTitle(const std::string& markdown, const std::string& targetPath) {
    return Shortened(WholeTitle(markdown, targetPath), kPageTitleMaxCharacters);
}

}  // namespace plumade
