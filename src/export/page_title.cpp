#include "export/page_title.h"

#include <filesystem>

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

// The heading's text without its marks, a closing run of "#" after a space,
// emphasis stars and backticks.
Text HeadingText(const DocumentLine& line) {
    Text text = TrimSpaces(line.text.substr(HeadingPartsOf(line.text, line.role).textBegin));
    if (line.role.kind == LineKind::Heading) {
        const size_t closing = text.find_last_not_of(u'#');
        if (closing == Text::npos) return Text();
        if (closing + 1 < text.size() && (text[closing] == u' ' || text[closing] == u'\t')) text = text.substr(0, closing);
    }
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
        if (!IsFreeText(line) || !line.role.IsHeading()) continue;
        if (const Text heading = HeadingText(line); !heading.empty()) return ToUtf8(heading);
    }
    return std::filesystem::path(targetPath).stem().string();
}

}  // namespace

std::string PageTitle(const std::string& markdown, const std::string& targetPath) {
    return Shortened(WholeTitle(markdown, targetPath), kPageTitleMaxCharacters);
}

}  // namespace plumade
