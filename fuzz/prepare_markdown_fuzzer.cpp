// Arbitrary text through the clean-up chain and the preparation of the
// temporary file. The first byte chooses the options; the rest is read as
// UTF-16 code units (little-endian), so unpaired surrogates and NUL come in
// as they are.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cleanup/cleanup_chain.h"
#include "cleanup/answer_structure.h"
#include "cleanup_options.h"
#include "cut_lines.h"
#include "export/export_document.h"
#include "prepared_file_properties.h"
#include "text/utf.h"

namespace plumade {
namespace {

CleanUpOptions OptionsFrom(uint8_t byte) {
    // Style 3 stands for any value outside the three list styles.
    return ChosenOptions(static_cast<ListStyle>(byte & 3), (byte & 4) != 0, (byte & 8) != 0);
}

Text TextFrom(const uint8_t* data, size_t size) {
    Text text(size / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i) {
        text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    }
    return text;
}

void Require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool StartsWithRule(const Text& line) { return TrimLeft(line).compare(0, 3, u"---") == 0; }

size_t LeadingSpaces(const Text& line) {
    size_t spaces = 0;
    while (spaces < line.size() && line[spaces] == u' ') ++spaces;
    return spaces;
}

Text JoinedLines(const Lines& lines, size_t first, size_t last) {
    Text joined = lines[first];
    for (size_t i = first + 1; i <= last; ++i) joined += u"\r\n" + lines[i];
    return joined;
}

// A line that may open or close a display formula, which the code checks
// below leave to the unit tests.
bool MayDelimitFormula(const Text& line) {
    const Text trimmed = Trim(line);
    return trimmed.find(u"$$") != Text::npos || trimmed.find(u"\\[") != Text::npos ||
           trimmed.find(u"\\]") != Text::npos || trimmed.find(u"\\begin{") != Text::npos || trimmed == u"[" ||
           trimmed == u"]";
}

// The code blocks of the source that the prepared file must hold unchanged,
// each standing at the start of a line:
// - a fence at the margin, to its closing fence; one left open ends at its
//   last line that is not blank, and a closing fence follows it (up to the
//   first fence indented one to three spaces outside a list item);
// - inside a top-level list item ("- ", "* ", "+ " or "1. " at the margin,
//   content c columns in), a fence indented c to c + 3 spaces, to its closing
//   fence, every line between blank or indented c spaces or more;
// - an indented code block right after such an item line and one blank line:
//   its lines indented c + 4 spaces or more.
// Answers with display formulas before a block, or with TABs, keep no
// promise here for it (a formula may span a fence line).
std::vector<std::string> ExpectedCodeBlocks(const Text& source) {
    const Lines lines = CutLines(source);
    std::vector<std::string> blocks;
    auto keep = [&](const Text& block, bool atStart) {
        blocks.push_back(ToUtf8(atStart ? TrimLeft(block) : u"\r\n" + block + u"\r\n"));
    };
    bool atStart = true;  // only blank lines and rules so far
    bool formulaSeen = false;
    size_t itemColumn = 0;  // the content column of the open top-level item, 0 when none
    for (size_t i = 0; i < lines.size(); ++i) {
        const Text& line = lines.at(i);
        formulaSeen = formulaSeen || MayDelimitFormula(line) || line.find(u'\t') != Text::npos;
        const size_t indent = LeadingSpaces(line);
        const std::optional<Fence> fence = ParseFence(line);
        // Indented one to three spaces, a fence may be the answer's or a list
        // item's, and the lines after it may close it or open another: from
        // there on nothing is expected.
        if (fence && indent > 0 && indent < (itemColumn == 0 ? 4 : itemColumn)) break;
        if (fence && indent == 0) {
            size_t last = i;
            bool closed = false;
            for (size_t j = i + 1; j < lines.size() && !closed; ++j) {
                closed = ClosesFence(*fence, lines.at(j));
                if (closed || !IsBlank(lines.at(j))) last = j;
            }
            Text block = JoinedLines(lines, i, last);
            if (!closed) block += u"\r\n" + Text(fence->length, fence->mark);
            keep(block, atStart);
            i = last;
            atStart = false;
            itemColumn = 0;
            continue;
        }
        atStart = atStart && (IsBlank(line) || StartsWithRule(line));
        if (IsBlank(line)) continue;
        // A line indented less than the item's content ends it (or goes on with
        // its paragraph, which leaves the blocks after it unchecked here).
        if (indent < itemColumn) itemColumn = 0;
        if (indent == 0) {
            itemColumn = 0;
            if (line.size() > 2 && Text(u"-*+").find(line[0]) != Text::npos && line[1] == u' ' && line[2] != u' ') {
                itemColumn = 2;
            } else if (line.size() > 3 && line[0] >= u'1' && line[0] <= u'9' && line[1] == u'.' && line[2] == u' ' &&
                       line[3] != u' ') {
                itemColumn = 3;
            }
            if (itemColumn == 0 || formulaSeen || line[itemColumn] == u'`' || line[itemColumn] == u'~') continue;
            // Indented code right after the item line and one blank line.
            if (i + 2 < lines.size() && lines.at(i + 1).empty() && LeadingSpaces(lines.at(i + 2)) >= itemColumn + 4) {
                size_t last = i + 2;
                while (last + 1 < lines.size() && LeadingSpaces(lines.at(last + 1)) >= itemColumn + 4 &&
                       !IsBlank(lines.at(last + 1))) {
                    ++last;
                }
                if (!formulaSeen) keep(JoinedLines(lines, i + 2, last), false);
                i = last;
            }
            continue;
        }
        if (itemColumn == 0 || indent < itemColumn || indent > itemColumn + 3 || formulaSeen) continue;
        const std::optional<Fence> nested = ParseFence(line.substr(itemColumn));
        if (!nested) continue;
        for (size_t j = i + 1; j < lines.size(); ++j) {
            const Text& inside = lines.at(j);
            formulaSeen = formulaSeen || MayDelimitFormula(inside) || inside.find(u'\t') != Text::npos;
            if (formulaSeen || (!IsBlank(inside) && LeadingSpaces(inside) < itemColumn)) break;
            const size_t insideIndent = LeadingSpaces(inside);
            if (insideIndent >= itemColumn && insideIndent <= itemColumn + 3 &&
                ClosesFence(*nested, inside.substr(itemColumn))) {
                keep(JoinedLines(lines, i, j), false);
                i = j;
                break;
            }
        }
    }
    return blocks;
}

}  // namespace
}  // namespace plumade

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace plumade;
    if (size == 0) return 0;
    const CleanUpOptions options = OptionsFrom(data[0]);
    const Text source = TextFrom(data + 1, size - 1);

    const std::string file = PrepareMarkdown(source, options);
    static const std::string footerOnly = PrepareMarkdown(Text(), CleanUpOptions());

    Require(file.compare(0, 3, kByteOrderMark) == 0, "the file starts with the byte-order mark");
    const Utf8Decoded decoded = FromUtf8(file.substr(3));
    Require(!decoded.invalidOffset, "the file is valid UTF-8");
    Require(EndsWith(file, footerOnly.substr(3)), "the file ends with the footer");
    Require(EveryLineBreakIsCrLf(file), "every line break is CR LF");
    Require(KeepsLettersAndDigits(source, decoded.text, FromUtf8(footerOnly.substr(3)).text),
            "no letter or digit is lost or added");
    for (const std::string& block : ExpectedCodeBlocks(source)) {
        if (file.find(block, 3) == std::string::npos) std::fprintf(stderr, "missing block:\n%s\n", block.c_str());
        Require(file.find(block, 3) != std::string::npos, "every code block, in list items too, is in the file unchanged");
    }
    return 0;
}
