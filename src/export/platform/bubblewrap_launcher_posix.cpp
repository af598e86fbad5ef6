#include "export/platform/bubblewrap_launcher.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <utility>

#include "export/converter_location.h"
#include "export/platform/system.h"

namespace plumade {

namespace {

constexpr const char* kBubblewrap = "bwrap";
constexpr const char* kBubblewrapPrefix = "bwrap: ";
constexpr int kBubblewrapFailed = 1;

// The top-level names that are links into /usr on a merged system and real
// folders on an older one; TeX's and fontconfig's caches.
const char* const kSystemFolders[] = {"/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32"};
const char* const kCacheFolders[] = {"/var/cache/fontconfig", "/var/lib/texmf"};
// Secrets of /etc that root could read; they are covered even though /etc is read-only.
const char* const kCoveredFiles[] = {"/etc/shadow", "/etc/shadow-", "/etc/gshadow", "/etc/gshadow-"};
const char* const kCoveredFolders[] = {"/etc/ssh", "/etc/ssl/private"};

enum class Kind { Missing, Link, Folder, File };

Kind KindOf(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return Kind::Missing;
    if (S_ISLNK(info.st_mode)) return Kind::Link;
    return S_ISDIR(info.st_mode) ? Kind::Folder : Kind::File;
}

std::optional<std::string> LinkTarget(const std::string& path) {
    std::string target(4096, '\0');
    const ssize_t n = readlink(path.c_str(), target.data(), target.size());
    if (n <= 0) return std::nullopt;
    target.resize(static_cast<size_t>(n));
    return target;
}

void Add(std::vector<std::string>& arguments, std::initializer_list<std::string> words) {
    arguments.insert(arguments.end(), words.begin(), words.end());
}

void AddSystemFolders(std::vector<std::string>& arguments) {
    Add(arguments, {"--ro-bind", "/usr", "/usr"});
    for (const char* folder : kSystemFolders) {
        const Kind kind = KindOf(folder);
        const std::optional<std::string> target = kind == Kind::Link ? LinkTarget(folder) : std::nullopt;
        if (target) Add(arguments, {"--symlink", *target, folder});
        if (kind == Kind::Folder) Add(arguments, {"--ro-bind", folder, folder});
    }
    Add(arguments, {"--ro-bind", "/etc", "/etc"});
    for (const char* file : kCoveredFiles) {
        if (KindOf(file) == Kind::File) Add(arguments, {"--ro-bind", "/dev/null", file});
    }
    for (const char* folder : kCoveredFolders) {
        if (KindOf(folder) == Kind::Folder) Add(arguments, {"--tmpfs", folder});
    }
    for (const char* folder : kCacheFolders) Add(arguments, {"--ro-bind-try", folder, folder});
    Add(arguments, {"--proc", "/proc", "--dev", "/dev", "--tmpfs", "/tmp"});
}

void AddEnvironment(std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
    Add(arguments, {"--clearenv", "--setenv", "PATH", "/usr/bin:/bin", "--setenv", "HOME", "/tmp", "--setenv",
                    "TMPDIR", "/tmp", "--setenv", "LANG", "C.UTF-8"});
    for (const std::string& entry : environment) {
        const size_t equals = entry.find('=');
        Add(arguments, {"--setenv", entry.substr(0, equals), equals == std::string::npos ? "" : entry.substr(equals + 1)});
    }
}

// The first line bwrap wrote, without the line break.
std::string FirstLine(const std::string& text) {
    const size_t end = text.find('\n');
    return end == std::string::npos ? text : text.substr(0, end);
}

}  // namespace

std::vector<std::string> BubblewrapArguments(const Seal& seal, const std::vector<std::string>& environment) {
    std::vector<std::string> arguments{"--unshare-all"};
    if (seal.network) arguments.emplace_back("--share-net");
    // No --new-session: the converter stays in the session the launch made
    // (which has no terminal), so ending that group ends it too.
    Add(arguments, {"--die-with-parent"});
    AddSystemFolders(arguments);
    if (!seal.exportFolder.empty()) Add(arguments, {"--bind", seal.exportFolder, seal.exportFolder});
    for (const std::string& file : seal.readOnlyFiles) Add(arguments, {"--ro-bind", file, file});
    if (!seal.exportFolder.empty()) Add(arguments, {"--chdir", seal.exportFolder});
    AddEnvironment(arguments, environment);
    return arguments;
}

BubblewrapLauncher::BubblewrapLauncher(std::string searchPath) : searchPath_(std::move(searchPath)) {}

std::string BubblewrapLauncher::SealingProblem() const {
    return FindOnPath(searchPath_, kBubblewrap) ? "" : "bubblewrap (bwrap) is not installed";
}

std::string BubblewrapLauncher::SealFailure(const ProcessResult& sealedRun) const {
    if (sealedRun.end == ProcessEnd::NotStarted) return "bubblewrap (bwrap) cannot be started";
    // bwrap reports a sandbox it cannot make on its own line before anything runs.
    const bool bwrapFailed = sealedRun.exitCode == kBubblewrapFailed &&
                             sealedRun.errorOutput.compare(0, std::strlen(kBubblewrapPrefix), kBubblewrapPrefix) == 0;
    return bwrapFailed ? "bubblewrap cannot make a sandbox here (" + FirstLine(sealedRun.errorOutput) + ")" : "";
}

ProcessRequest BubblewrapLauncher::Sealed(const ProcessRequest& converter, const Seal& seal) const {
    ProcessRequest request = converter;
    request.program = FindOnPath(searchPath_, kBubblewrap).value_or(kBubblewrap);
    request.arguments = BubblewrapArguments(seal, converter.environment);
    Add(request.arguments, {"--", converter.program});
    request.arguments.insert(request.arguments.end(), converter.arguments.begin(), converter.arguments.end());
    request.environment.clear();
    request.workingFolder = seal.exportFolder;
    return request;
}

std::shared_ptr<const ConverterLauncher> SystemConverterLauncher() {
    return std::make_shared<BubblewrapLauncher>(EnvironmentPath());
}

}  // namespace plumade
