// Writes a generated answer of at least the given number of bytes as UTF-8,
// for measurements of the command-line converter.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "generated_answer.h"
#include "text/utf.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: plumade_write_answer BYTES PATH\n");
        return 2;
    }
    const std::string bytes = plumade::ToUtf8(plumade::GenerateAnswer(std::strtoull(argv[1], nullptr, 10)));
    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file ? 0 : 1;
}
