/*
 * Defines the PosixInstallPlatform members for POSIX systems with helpers of their own. The folder
 * queries build on an absolute $XDG_DATA_HOME, else $HOME, and give an empty string when neither
 * yields a base, so LauncherFolder and IconFolder are empty whenever ApplicationDataFolder is. The
 * existence checks and folder creation ignore errors, while copying and writing throw Error with
 * the path and the system's message. Children are started with posix_spawn: gio is waited for with
 * its output silenced, and the installed program is started in a session of its own and never
 * waited for.
 */
#include "posix_install_platform.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "cleanup/error.h"

// Handed to posix_spawn and posix_spawnp so the children inherit this process's environment.
extern char** environ;

namespace plumade {
namespace {

namespace fs = std::filesystem;

// An unset variable and an empty one both come back as the empty string, which the callers treat
// as absent.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

[[noreturn]] void ThrowSystemError(const std::string& what, int error) {
    throw Error(what + ": " + std::system_category().message(error));
}

// 0 when every byte was written, else the error that stopped it.
int WriteAll(int fd, const std::string& bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        // write may take fewer bytes than asked, so the loop moves on by n and asks again for the
        // rest; on EINTR nothing was written and the same call is repeated.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        written += static_cast<size_t>(n);
    }
    return 0;
}

}  // namespace

std::string PosixInstallPlatform::ApplicationDataFolder() {
    // A relative $XDG_DATA_HOME is invalid and to be ignored.
    const std::string dataHome = Environment("XDG_DATA_HOME");
    // Example: XDG_DATA_HOME=/data/me gives /data/me; with XDG_DATA_HOME=data or unset and
    // HOME=/home/u the result is /home/u/.local/share; with HOME empty as well it is empty.
    if (!dataHome.empty() && dataHome[0] == '/') return dataHome;
    const std::string home = Environment("HOME");
    return home.empty() ? "" : home + "/.local/share";
}

std::string PosixInstallPlatform::LauncherFolder() {
    const std::string dataHome = ApplicationDataFolder();
    return dataHome.empty() ? "" : dataHome + "/applications";
}

std::string PosixInstallPlatform::IconFolder() {
    const std::string dataHome = ApplicationDataFolder();
    return dataHome.empty() ? "" : dataHome + "/icons/hicolor/scalable/apps";
}

std::string PosixInstallPlatform::UserProfileFolder() { return Environment("HOME"); }

std::string PosixInstallPlatform::RunningProgramPath() {
    std::error_code error;
    // /proc/self/exe is the kernel's link to this process's executable; where /proc is absent the
    // read fails and Error is thrown.
    const fs::path path = fs::read_symlink("/proc/self/exe", error);
    if (error) throw Error("Cannot find the running program: " + error.message());
    return path.string();
}

bool PosixInstallPlatform::FolderExists(const std::string& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

void PosixInstallPlatform::CreateFolders(const std::string& path) {
    std::error_code ignored;
    fs::create_directories(path, ignored);
}

bool PosixInstallPlatform::FileExists(const std::string& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

void PosixInstallPlatform::CopyFileReplacing(const std::string& from, const std::string& to) {
    std::error_code error;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    if (error) throw Error("Cannot copy " + Quoted(from) + " to " + Quoted(to) + ": " + error.message());
}

void PosixInstallPlatform::WriteFileReplacing(const std::string& path, const std::string& bytes) {
    const std::string failure = "Cannot write " + Quoted(path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) ThrowSystemError(failure, errno);
    int error = WriteAll(fd, bytes);
    // The descriptor is closed even after a failed write; a close error counts only when the write
    // succeeded, so the first failure is the one reported.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) ThrowSystemError(failure, error);
}

// GNOME's desktop starts a launcher only when it is executable and its
// metadata says trusted; gio sets that mark where GVfs keeps metadata.
void PosixInstallPlatform::MarkLaunchable(const std::string& path) {
    std::error_code ignored;
    // With replace the mode becomes exactly 0755; a failure is ignored and the gio step still
    // runs.
    fs::permissions(path,
                    fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec |
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read |
                        fs::perms::owner_write,
                    fs::perm_options::replace, ignored);
    // Where there is no gio, spawning it fails and nothing more is to be done.
    std::string program = "gio", command = "set", file = path, key = "metadata::trusted", value = "true";
    // posix_spawnp takes mutable char* arguments, so each one is first copied into a std::string
    // whose data() may be written; argv must end with nullptr.
    char* arguments[] = {program.data(), command.data(), file.data(), key.data(), value.data(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // The redirections apply only in the child, so gio's messages do not reach the installer's
    // terminal.
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    // posix_spawnp looks gio up on PATH; a nonzero result means no child was started, so there is
    // nothing to wait for.
    if (posix_spawnp(&child, "gio", &quiet, nullptr, arguments, environ) == 0) {
        int status = 0;
        // The wait is repeated only when a signal interrupts it; the child is collected, and its
        // exit status is not examined.
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    // Destroyed whether or not the spawn succeeded, since the actions are needed only during
    // posix_spawnp.
    posix_spawn_file_actions_destroy(&quiet);
}

void PosixInstallPlatform::StartProgram(const std::string& path) {
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A session of its own, so the program outlives the one that started it
    // and the terminal that one may have come from.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    std::string program = path;
    // The program receives its own path as argv[0] and no other arguments.
    char* arguments[] = {program.data(), nullptr};
    pid_t child = 0;
    // posix_spawn without the p uses the path as given, with no PATH search. The result is
    // discarded, so a failed start goes unreported, and the child is never waited for.
    posix_spawn(&child, path.c_str(), nullptr, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
}

}  // namespace plumade
