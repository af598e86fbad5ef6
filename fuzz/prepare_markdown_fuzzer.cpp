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
#include "cleanup/line_kinds.h"
#include "cleanup/line_list.h"
#include "cleanup/utf.h"
#include "export/export_document.h"
#include "prepared_file_properties.h"

namespace plumade {
namespace {

CleanUpOptions OptionsFrom(uint8_t byte) {
    // Style 3 stands for any value outside the three list styles.
    return {static_cast<ListStyle>(byte & 3), (byte & 4) != 0, (byte & 8) != 0};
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

// Each fenced code block of the source as the prepared file must hold it:
// its lines, from the opening fence to the closing one or to the end of the
// text, joined by CR LF and standing at the start of a line. A block that
// nothing but blank lines and leading rules precede may lose the indentation
// of its opening fence with the white space at the start of the text.
std::vector<std::string> ExpectedFencedBlocks(const Text& source) {
    LineList lines;
    lines.SetText(source);
    std::vector<std::string> blocks;
    bool atStart = true;
    for (size_t i = 0; i < lines.Count(); ++i) {
        const std::optional<Fence> fence = ParseFence(lines.Get(i));
        if (!fence) {
            atStart = atStart && (IsBlank(lines.Get(i)) || StartsWithRule(lines.Get(i)));
            continue;
        }
        Text block = atStart ? TrimLeft(lines.Get(i)) : u"\r\n" + lines.Get(i);
        for (++i; i < lines.Count(); ++i) {
            block += u"\r\n" + lines.Get(i);
            if (ClosesFence(*fence, lines.Get(i))) break;
        }
        blocks.push_back(ToUtf8(block));
        atStart = false;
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
    for (const std::string& block : ExpectedFencedBlocks(source)) {
        Require(file.find(block, 3) != std::string::npos, "every fenced code block is in the file unchanged");
    }
    return 0;
}
