/*
 * Writes a buffer by repeating write through short writes and EINTR, and returns the errno value
 * of any other failure.
 */
#include "platform/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace plumade {

int WriteAll(int fd, std::string_view bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        written += static_cast<size_t>(n);
    }
    return 0;
}

}  // namespace plumade
