#include "export/platform/system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <variant>

#include "platform/descriptor.h"
#include "platform/environment.h"
#include "platform/paths.h"
#include "text/error.h"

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

// What mkdtemp makes of the export folder's pattern.
constexpr const char* kExportFolderPrefix = "plumade-";
constexpr const char* kExportFolderPattern = "plumade-XXXXXX";

bool IsExportFolderName(const std::string& name) {
    const std::string prefix = kExportFolderPrefix;
    // All digits is the private folder's own name ("plumade-" and a user id).
    return name.size() == std::strlen(kExportFolderPattern) && name.compare(0, prefix.size(), prefix) == 0 &&
           name.find_first_not_of("0123456789", prefix.size()) != std::string::npos;
}

// An export folder this user made (a real folder, owner-only), unchanged since before the time.
bool IsStaleExportFolder(int parentFd, const std::string& name, time_t before) {
    struct stat info {};
    return IsExportFolderName(name) && fstatat(parentFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 0777) == 0700 &&
           info.st_mtime < before;
}

// A parent that is a link is left alone: a planted one could lead anywhere.
void RemoveStaleFoldersIn(const std::string& parent, time_t before) {
    const Descriptor parentFd(open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (parentFd.get() < 0) return;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(parent, error)) {
        const std::string name = entry.path().filename().string();
        std::error_code ignored;  // links inside are removed, never followed
        if (IsStaleExportFolder(parentFd.get(), name, before)) std::filesystem::remove_all(entry.path(), ignored);
    }
}

constexpr const char* kNotPrivate = "Its folder is not a private folder of this user.";

// The folder opened, made owner-only when missing; or why it cannot hold this
// user's private files: a link, another user's folder, one that others can
// enter, or the system's reason.
std::variant<Descriptor, std::string> OpenPrivateFolder(const std::string& folder) {
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return SystemReason(errno);
    Descriptor fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) return errno == ELOOP || errno == ENOTDIR ? kNotPrivate : SystemReason(errno);
    struct stat info {};
    if (fstat(fd.get(), &info) != 0 || info.st_uid != geteuid() || (info.st_mode & 077) != 0) return kNotPrivate;
    return fd;
}

std::string MakeExportFolder(const std::string& privateFolder) {
    // mkdtemp makes a folder only we can enter, even in the shared folder.
    const bool isPrivate = std::holds_alternative<Descriptor>(OpenPrivateFolder(privateFolder));
    const std::string parent = isPrivate ? privateFolder : SharedTempFolder();
    std::string pattern = JoinPath(parent, kExportFolderPattern);
    if (mkdtemp(pattern.data()) == nullptr) {
        throw Error("Cannot create a folder in \"" + parent + "\". " + SystemReason(errno));
    }
    return pattern;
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

ExportFolder::ExportFolder(const std::string& privateFolder) : path_(MakeExportFolder(privateFolder)) {}

ExportFolder::~ExportFolder() {
    std::error_code ignored;  // links inside are removed, never followed
    std::filesystem::remove_all(path_, ignored);
}

void RemoveStaleExportFolders(const std::string& privateFolder, int olderThanMs) {
    const time_t before = time(nullptr) - olderThanMs / 1000;
    RemoveStaleFoldersIn(privateFolder, before);
    RemoveStaleFoldersIn(SharedTempFolder(), before);
}

void WritePrivateFile(const std::string& folder, const std::string& fileName, const std::string& bytes) {
    const std::string path = JoinPath(folder, fileName);
    std::variant<Descriptor, std::string> opened = OpenPrivateFolder(folder);
    if (const std::string* reason = std::get_if<std::string>(&opened)) FailToCreate(path, *reason);
    const Descriptor fileFd(openat(std::get<Descriptor>(opened).get(), fileName.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fileFd.get() < 0) FailToCreate(path, SystemReason(errno));
    if (const std::error_code error = WriteAll(fileFd.get(), bytes)) FailToCreate(path, error.message());
}

}  // namespace plumade
