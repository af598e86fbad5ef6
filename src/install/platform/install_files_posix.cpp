#include "install/platform/install_files.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "cleanup/error.h"
#include "platform/child_reaping.h"
#include "platform/write_all.h"

extern char** environ;

namespace plumade {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

[[noreturn]] void ThrowSystemError(const std::string& what, int error) {
    throw Error(what + ": " + std::system_category().message(error));
}

}  // namespace

bool FolderExists(const std::string& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

void CreateFolders(const std::string& path) {
    std::error_code ignored;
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
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) ThrowSystemError(failure, errno);
    int error = WriteAll(fd, bytes);
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) ThrowSystemError(failure, error);
}

// GNOME's desktop starts a launcher only when it is executable and its
// metadata says trusted; gio sets that mark where GVfs keeps metadata.
void MarkLaunchable(const std::string& path) {
    std::error_code ignored;
    fs::permissions(path,
                    fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec |
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read |
                        fs::perms::owner_write,
                    fs::perm_options::replace, ignored);
    // Where there is no gio, spawning it fails and nothing more is to be done.
    std::string program = "gio", command = "set", file = path, key = "metadata::trusted", value = "true";
    char* arguments[] = {program.data(), command.data(), file.data(), key.data(), value.data(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    if (posix_spawnp(&child, "gio", &quiet, nullptr, arguments, environ) == 0) ReapChild(child);
    posix_spawn_file_actions_destroy(&quiet);
}

}  // namespace plumade
