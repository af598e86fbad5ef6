#pragma once
// File descriptors: one closed when it goes out of scope, and writing a whole
// buffer to one.
#include <unistd.h>

#include <string_view>
#include <system_error>

namespace plumade {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }

private:
    int fd_;
};

// Writes every byte, through short writes and signals; gives back the
// system's error that stopped it, none when all was written.
std::error_code WriteAll(int fd, std::string_view bytes);

}  // namespace plumade
