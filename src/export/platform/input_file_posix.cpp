/*
 * Reads a regular file or standard input whole, up to a byte limit. ReadInputFile opens the path
 * without waiting, checks with fstat on that same descriptor that it is a regular file within the
 * limit, then hands it to ReadAtMost, which reads in 64 KiB chunks.
 */
#include "export/platform/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/descriptor.h"

namespace plumade {

namespace {

InputFile Failed(InputFile::Outcome outcome, int error) {
    InputFile file;
    file.outcome = outcome;
    file.error = {error, std::system_category()};
    return file;
}

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "a device";
}

// Reads to the end, or stops once more than `largest` bytes came.
InputFile ReadAtMost(int fd, std::uintmax_t largest) {
    InputFile file;
    char buffer[64 * 1024];
    for (;;) {
        // Asks for at most one byte past the limit: with largest 10 and 4 bytes held, room is 7,
        // so an eleventh byte proves the input too large.
        const size_t room = static_cast<size_t>(std::min<std::uintmax_t>(sizeof buffer, largest + 1 - file.bytes.size()));
        const ssize_t n = read(fd, buffer, room);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Failed(InputFile::Outcome::CannotRead, errno);
        if (n == 0) return file;
        file.bytes.append(buffer, static_cast<size_t>(n));
        if (file.bytes.size() > largest) return {InputFile::Outcome::TooLarge, {}, {}, {}};
    }
}

}  // namespace

InputFile ReadInputFile(const std::string& path, std::uintmax_t largest) {
    // Standard input skips the kind and size checks, since a pipe or terminal has no size to
    // check.
    if (path == "-") return ReadAtMost(STDIN_FILENO, largest);
    // Without O_NONBLOCK, opening a named pipe waits for a writer, for ever.
    const Descriptor opened(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (opened.get() < 0) return Failed(InputFile::Outcome::CannotOpen, errno);
    struct stat info {};
    if (fstat(opened.get(), &info) != 0) return Failed(InputFile::Outcome::CannotRead, errno);
    if (!S_ISREG(info.st_mode)) return {InputFile::Outcome::NotAFile, {}, {}, KindOf(info.st_mode)};
    // The stated size is checked first, and ReadAtMost still caps a file that grows while it is
    // read.
    if (static_cast<std::uintmax_t>(info.st_size) > largest) return {InputFile::Outcome::TooLarge, {}, {}, {}};
    return ReadAtMost(opened.get(), largest);
}

}  // namespace plumade
