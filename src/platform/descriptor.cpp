/*
 * Writes a buffer by calling write repeatedly; write may take fewer bytes than asked, so each call
 * resumes after the bytes already written.
 */
#include "platform/descriptor.h"

#include <cerrno>

namespace plumade {

std::error_code WriteAll(int fd, std::string_view bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {errno, std::system_category()};
        written += static_cast<size_t>(n);
    }
    return {};
}

}  // namespace plumade
