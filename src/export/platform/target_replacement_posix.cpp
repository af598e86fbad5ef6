#include "export/platform/target_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "cleanup/error.h"
#include "export/path_join.h"
#include "export/target_path.h"
#include "platform/descriptor.h"
#include "platform/write_all.h"

namespace plumade {

namespace {

std::string NameOf(const std::string& path) {
    const size_t separator = path.rfind('/');
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// The mode a file created by this process gets. The mask is read from /proc:
// umask() reads it only by setting it for a moment, and in that moment it
// would apply to whatever another thread's export creates.
mode_t CreationMode() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("Umask:", 0) == 0) return 0666 & ~static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    }
    const mode_t mask = umask(077);  // no /proc
    umask(mask);
    return 0666 & ~mask;
}

// 0 when the whole file was copied, else the errno value that stopped it.
int CopyAll(int from, int to) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return 0;
        const int error = WriteAll(to, std::string_view(buffer, static_cast<size_t>(n)));
        if (error != 0) return error;
    }
}

}  // namespace

TargetReplacement::TargetReplacement(const std::string& targetPath)
    : target_(targetPath), folder_(WorkingFolder(targetPath)) {
    const std::string folder = folder_.empty() ? "." : folder_;
    temporary_ = JoinPath(folder_, "." + NameOf(targetPath) + ".XXXXXX");
    fd_ = mkstemp(temporary_.data());
    if (fd_ < 0) {
        throw Error("Cannot write into the folder \"" + folder + "\". " + std::strerror(errno));
    }
    fcntl(fd_, F_SETFD, FD_CLOEXEC);
}

TargetReplacement::~TargetReplacement() {
    if (fd_ < 0) return;
    close(fd_);
    unlink(temporary_.c_str());
}

void TargetReplacement::Commit(const std::string& sourcePath) {
    const auto fail = [&](int error) { throw Error("Cannot write \"" + target_ + "\". " + std::strerror(error)); };
    const Descriptor source(open(sourcePath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (source.get() < 0) fail(errno);
    const int copyError = CopyAll(source.get(), fd_);
    if (copyError != 0) fail(copyError);
    if (fchmod(fd_, CreationMode()) != 0 || fsync(fd_) != 0 || rename(temporary_.c_str(), target_.c_str()) != 0) {
        fail(errno);
    }
    close(fd_);
    fd_ = -1;
}

}  // namespace plumade
