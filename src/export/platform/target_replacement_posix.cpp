#include "export/platform/target_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/descriptor.h"
#include "platform/paths.h"
#include "text/error.h"

namespace plumade {

namespace {

namespace fs = std::filesystem;

// Short, so that the folder takes it beside a target of the longest name it allows.
constexpr const char* kNewFilePattern = ".plumade-XXXXXX";
// As many links as the system itself follows in one path.
constexpr int kMostLinks = 40;

// The file a chain of symbolic links ends at; the path itself when it is no link.
fs::path LinkedFile(const std::string& path) {
    fs::path file = path;
    for (int links = 0; links < kMostLinks; ++links) {
        std::error_code noLink;
        const fs::path target = fs::read_symlink(file, noLink);
        if (noLink) return file;
        file = file.parent_path() / target;  // a full path stands alone
    }
    return file;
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

// The existing file's permissions, or those of a new file.
mode_t ModeFor(const std::string& file) {
    struct stat info {};
    return stat(file.c_str(), &info) == 0 ? info.st_mode & 0777 : CreationMode();
}

// A new empty file in the folder from kNewFilePattern; its path is left in path.
int MakeNewFile(const std::string& folder, std::string& path) {
    path = JoinPath(folder, kNewFilePattern);
    return mkostemp(path.data(), O_CLOEXEC);
}

// The system's error that stopped the copy; none when the whole file was copied.
std::error_code CopyAll(int from, int to) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {errno, std::system_category()};
        if (n == 0) return {};
        if (const std::error_code error = WriteAll(to, std::string_view(buffer, static_cast<size_t>(n)))) return error;
    }
}

}  // namespace

TargetReplacement::TargetReplacement(const std::string& targetPath)
    : target_(targetPath), file_(LinkedFile(targetPath).string()), folder_(fs::path(file_).parent_path().string()) {
    std::string probe;
    const Descriptor probeFile(MakeNewFile(folder_, probe));
    if (probeFile.get() < 0) {
        throw Error("Cannot write into the folder \"" + (folder_.empty() ? "." : folder_) + "\". " +
                    std::strerror(errno));
    }
    unlink(probe.c_str());
}

void TargetReplacement::Commit(const std::string& sourcePath) const {
    std::string temporary;
    const auto fail = [&](int error) {
        if (!temporary.empty()) unlink(temporary.c_str());
        throw Error("Cannot write \"" + target_ + "\". " + std::strerror(error));
    };
    const Descriptor source(open(sourcePath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (source.get() < 0) fail(errno);
    const Descriptor file(MakeNewFile(folder_, temporary));
    if (file.get() < 0) {
        const int error = errno;
        temporary.clear();
        fail(error);
    }
    if (const std::error_code copyError = CopyAll(source.get(), file.get())) fail(copyError.value());
    if (fchmod(file.get(), ModeFor(file_)) != 0 || fsync(file.get()) != 0 || rename(temporary.c_str(), file_.c_str()) != 0) {
        fail(errno);
    }
}

}  // namespace plumade
