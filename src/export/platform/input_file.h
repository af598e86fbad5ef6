#pragma once
// Reading an input whole, safely whatever the path names: a file named by
// someone else may be a device that never ends or a named pipe that never
// opens.
#include <cstdint>
#include <string>
#include <system_error>

namespace plumade {

struct InputFile {
    enum class Outcome {
        Read,
        CannotOpen,  // error says why
        CannotRead,  // error says why
        NotAFile,    // kind says what it is instead
        TooLarge,    // more bytes than the limit
    };
    Outcome outcome = Outcome::Read;
    std::string bytes;     // Read: all of them
    std::error_code error;
    std::string kind;      // NotAFile: "a folder", "a device", "a named pipe" or "a socket"
};

// The bytes of the regular file at path, or of standard input for "-" (which
// may be a pipe or a terminal), when there are at most `largest`. Opening
// never waits, and anything but a regular file is refused before a byte is read.
InputFile ReadInputFile(const std::string& path, std::uintmax_t largest);

}  // namespace plumade
