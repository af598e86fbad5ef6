#include "export/platform/system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "cleanup/error.h"
#include "export/path_join.h"
#include "platform/descriptor.h"
#include "platform/environment.h"
#include "platform/running_program.h"
#include "platform/write_all.h"

namespace plumade {

namespace {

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

}  // namespace

std::string RunningProgramFolder() {
    std::error_code error;
    const std::string program = RunningProgramPath(error);
    return error ? "" : std::filesystem::path(program).parent_path().string();
}

std::string EnvironmentPath() { return EnvironmentValue("PATH"); }

std::string PaperLocaleName() {
    for (const char* name : {"LC_ALL", "LC_PAPER", "LANG"}) {
        std::string value = EnvironmentValue(name);
        if (!value.empty()) return value;
    }
    return "";
}

std::string PrivateTempFolder() {
    std::string runtime = EnvironmentValue("XDG_RUNTIME_DIR");
    if (!runtime.empty()) return runtime;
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
    const int error = WriteAll(fileFd.get(), bytes);
    if (error != 0) FailToCreate(path, SystemReason(error));
}

}  // namespace plumade
