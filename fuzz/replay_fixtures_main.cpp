// Runs the clean-up fuzzer's checks on the Markdown fixtures of the tests,
// without libFuzzer, so every test run builds the fuzzer and tries its
// properties: each file once for every option byte, in the form of the seeds
// (the option byte, then the text as UTF-16 little-endian).
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "text/utf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FIXTURE.md...\n", argv[0]);
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        std::ifstream file(argv[i], std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        if (!file.good() && !file.eof()) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 2;
        }
        const plumade::Text text = plumade::FromUtf8(bytes).text;
        for (int options = 0; options < 16; ++options) {
            std::vector<uint8_t> input{static_cast<uint8_t>(options)};
            for (const char16_t unit : text) {
                input.push_back(static_cast<uint8_t>(unit & 0xFF));
                input.push_back(static_cast<uint8_t>(unit >> 8));
            }
            LLVMFuzzerTestOneInput(input.data(), input.size());
        }
    }
    std::printf("%d fixtures passed the fuzzer's checks in all 16 option sets\n", argc - 1);
    return 0;
}
