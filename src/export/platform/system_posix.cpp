#include "export/platform/system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "cleanup/error.h"
#include "export/path_join.h"

namespace plumade {

namespace {

// Closes the descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

[[noreturn]] void FailToCreate(const std::string& path, const std::string& reason) {
    throw Error("Cannot create file \"" + path + "\". " + reason);
}

std::string SystemReason(int error) { return std::strerror(error); }

// The system's temporary folder, which every user can write to.
std::string SharedTempFolder() {
    std::error_code error;
    const std::string shared = std::filesystem::temp_directory_path(error).string();
    return error ? "/tmp" : shared;
}

constexpr const char* kNotPrivate = "Its folder is not a private folder of this user.";

// A link, another user's folder or one that others can enter is refused.
int OpenPrivateFolder(const std::string& folder, const std::string& filePath) {
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) FailToCreate(filePath, SystemReason(errno));
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP || errno == ENOTDIR) FailToCreate(filePath, kNotPrivate);
        FailToCreate(filePath, SystemReason(errno));
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || info.st_uid != geteuid() || (info.st_mode & 077) != 0) {
        close(fd);
        FailToCreate(filePath, kNotPrivate);
    }
    return fd;
}

void WriteAll(int fd, const std::string& bytes, const std::string& path) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) FailToCreate(path, SystemReason(errno));
        written += static_cast<size_t>(n);
    }
}

}  // namespace

std::string RunningProgramFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? "" : program.parent_path().string();
}

std::string EnvironmentPath() {
    const char* value = std::getenv("PATH");
    return value == nullptr ? "" : value;
}

std::string PaperLocaleName() {
    for (const char* name : {"LC_ALL", "LC_PAPER", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return value;
    }
    return "";
}

std::string PrivateTempFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && *runtime != '\0') return runtime;
    return JoinPath(SharedTempFolder(), "plumade-" + std::to_string(geteuid()));
}

std::string MakeExportFolder(const std::string& privateFolder) {
    std::string parent = privateFolder;
    try {
        close(OpenPrivateFolder(privateFolder, privateFolder));
    } catch (const Error&) {
        parent = SharedTempFolder();  // mkdtemp makes a folder only we can enter, even there
    }
    std::string pattern = JoinPath(parent, "plumade-XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr) {
        throw Error("Cannot create a folder in \"" + parent + "\". " + SystemReason(errno));
    }
    return pattern;
}

void WritePrivateFile(const std::string& folder, const std::string& fileName, const std::string& bytes) {
    const std::string path = JoinPath(folder, fileName);
    const Descriptor folderFd(OpenPrivateFolder(folder, path));
    const Descriptor fileFd(openat(folderFd.get(), fileName.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fileFd.get() < 0) FailToCreate(path, SystemReason(errno));
    WriteAll(fileFd.get(), bytes, path);
}

}  // namespace plumade
