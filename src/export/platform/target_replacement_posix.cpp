#include "export/platform/target_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "export/export_failure.h"
#include "platform/descriptor.h"
#include "platform/paths.h"
#include "text/error.h"
#include "text/printable.h"

namespace plumade {

namespace {

namespace fs = std::filesystem;

// Short, so that the folder takes it beside a target of the longest name it allows.
constexpr const char* kNewFilePattern = ".plumade-XXXXXX";
// As many links as the system itself follows in one path.
constexpr int kMostLinks = 40;

// Whose links may lead the replacement elsewhere: the user's own and root's.
bool IsTrustedOwner(uid_t owner) { return owner == geteuid() || owner == 0; }

// The file a chain of symbolic links ends at; the path itself when it is no
// link. Throws Error when a link on the way belongs to another user.
fs::path LinkedFile(const std::string& target) {
    fs::path file = target;
    for (int links = 0; links < kMostLinks; ++links) {
        struct stat info {};
        if (lstat(file.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return file;
        if (!IsTrustedOwner(info.st_uid)) {
            const std::string link = file == target ? "It" : "\"" + Printable(file.string()) + "\"";
            throw Error("Cannot write \"" + Printable(target) + "\". " + link +
                        " is a symbolic link of another user, so the file it names is not replaced.");
        }
        std::error_code noLink;
        const fs::path linked = fs::read_symlink(file, noLink);
        if (noLink) return file;
        file = file.parent_path() / linked;  // a full path stands alone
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

// Renames from onto to unless something is at `to` (EEXIST then), also on
// a file system that cannot rename that way: there, a second name is made
// with link(), which never replaces either.
int RenameWithoutReplacing(const char* from, const char* to) {
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    if (link(from, to) != 0) return -1;
    unlink(from);
    return 0;
}

}  // namespace

TargetReplacement::TargetReplacement(const std::string& targetPath, Existing existing)
    : target_(targetPath),
      file_(existing == Existing::Replace ? LinkedFile(targetPath).string() : targetPath),
      folder_(fs::path(file_).parent_path().string()),
      existing_(existing) {
    std::string probe;
    const Descriptor probeFile(MakeNewFile(folder_, probe));
    if (probeFile.get() < 0) {
        throw Error("Cannot write into the folder \"" + (folder_.empty() ? "." : Printable(folder_)) + "\". " +
                    std::strerror(errno));
    }
    unlink(probe.c_str());
}

void TargetReplacement::Commit(const std::string& sourcePath) const {
    std::string temporary;
    const auto fail = [&](int error) {
        if (!temporary.empty()) unlink(temporary.c_str());
        throw Error("Cannot write \"" + Printable(target_) + "\". " + std::strerror(error));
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
    if (fchmod(file.get(), ModeFor(file_)) != 0 || fsync(file.get()) != 0) fail(errno);
    if (existing_ == Existing::Replace) {
        if (rename(temporary.c_str(), file_.c_str()) != 0) fail(errno);
        return;
    }
    if (RenameWithoutReplacing(temporary.c_str(), file_.c_str()) == 0) return;
    if (errno != EEXIST) fail(errno);
    unlink(temporary.c_str());
    ExportFailure exists(ExportFailureKind::TargetExists);
    exists.targetPath = target_;
    throw exists;
}

}  // namespace plumade
