// Arbitrary text through the clean-up chain and the preparation of the
// temporary file. The first byte chooses the options; the rest is read as
// UTF-16 code units (little-endian), so unpaired surrogates and NUL come in
// as they are.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>

#include "cleanup/cleanup_chain.h"
#include "cleanup/utf.h"
#include "export/export_document.h"
#include "prepared_file_properties.h"

namespace plumade {
namespace {

CleanUpOptions OptionsFrom(uint8_t byte) {
    // Style 3 stands for any value outside the three list styles.
    return {byte & 3, (byte & 4) != 0, (byte & 8) != 0};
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
    return 0;
}
