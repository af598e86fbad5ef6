/*
 * Free functions for the files and folders that self-installation writes on POSIX systems. The
 * existence checks and folder creation swallow errors, so they answer false or do nothing. Copying
 * and writing throw Error with the path and the system's message. MarkLaunchable sets the file's
 * mode and then, when gio is found on PATH, runs it to mark the file trusted.
 */
#include "install/platform/install_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/child_process.h"
#include "platform/descriptor.h"
#include "platform/environment.h"
#include "platform/paths.h"
#include "text/error.h"

namespace plumade {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// Marked noreturn so a failing branch can end with it; the message reads what, then ": ", then the
// system's text for the error number.
[[noreturn]] void ThrowSystemError(const std::string& what, int error) {
    throw Error(what + ": " + std::system_category().message(error));
}

}  // namespace

bool FolderExists(const std::string& path) {
    std::error_code ignored;
    // The error_code overload does not throw, so a missing path, or one that cannot be examined,
    // counts as no folder.
    return fs::is_directory(path, ignored);
}

void CreateFolders(const std::string& path) {
    std::error_code ignored;
    // A failure leaves no trace here; only a later FolderExists shows whether the folder is there.
    fs::create_directories(path, ignored);
}

bool FileExists(const std::string& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

void CopyFileReplacing(const std::string& from, const std::string& to) {
    std::error_code error;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    if (error) throw Error("Cannot copy " + Quoted(from) + " to " + Quoted(to) + ": " + error.message());
}

void WriteFileReplacing(const std::string& path, const std::string& bytes) {
    const std::string failure = "Cannot write " + Quoted(path);
    // O_TRUNC empties an existing file so no old tail survives a shorter write; 0644 applies only
    // when the file is created, less the umask.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) ThrowSystemError(failure, errno);
    std::error_code error = WriteAll(fd, bytes);
    // The descriptor is closed even after a failed write; a close error is kept only when the
    // write succeeded, so the first failure is the one reported.
    if (::close(fd) != 0 && !error) error = {errno, std::system_category()};
    if (error) ThrowSystemError(failure, error.value());
}

// GNOME's desktop starts a launcher only when it is executable and its
// metadata says trusted; gio sets that mark where GVfs keeps metadata.
void MarkLaunchable(const std::string& path) {
    std::error_code ignored;
    // With replace the mode becomes exactly 0755, dropping any other bits; a failure is ignored.
    fs::permissions(path,
                    fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec |
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read |
                        fs::perms::owner_write,
                    fs::perm_options::replace, ignored);
    // Where there is no gio, there is nothing more to be done.
    const std::optional<std::string> gio = FindOnPath(EnvironmentValue("PATH"), "gio");
    if (!gio) return;
    ChildStart start{*gio, {"set", path, "metadata::trusted", "true"}};
    start.quiet = true;
    // The child is handed to ReapChild rather than left running; whether gio succeeded is not
    // checked here.
    if (const std::optional<pid_t> child = StartChild(start)) ReapChild(*child);
}

}  // namespace plumade
