#include "export/platform/bubblewrap_launcher.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <utility>

#include "export/platform/system.h"
#include "platform/paths.h"

namespace plumade {

namespace {

namespace fs = std::filesystem;

constexpr const char* kBubblewrap = "bwrap";
constexpr const char* kBubblewrapPrefix = "bwrap: ";
constexpr int kBubblewrapFailed = 1;
// Sets the sealed tree's memory limit before bubblewrap starts, so every
// process inside inherits it.
constexpr const char* kResourceLimiter = "prlimit";

// Where the sealed converter sees the export folder and the other files it reads.
constexpr const char* kInsideExportFolder = "/export";
constexpr const char* kInsideFilesFolder = "/plumade";
constexpr const char* kHostName = "plumade";

// The top-level names that are links into /usr on a merged system and real
// folders on an older one; TeX's and fontconfig's caches.
const char* const kSystemFolders[] = {"/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32"};
const char* const kCacheFolders[] = {"/var/cache/fontconfig", "/var/lib/texmf"};
// All of /etc the converter reads: fontconfig's and TeX's settings, the
// loader's cache. Nothing in them names the machine or its users.
const char* const kSettings[] = {"/etc/fonts", "/etc/texmf", "/etc/ld.so.cache"};
// What fetching web images needs besides: name lookup and certificates.
const char* const kNetworkSettings[] = {"/etc/resolv.conf", "/etc/hosts", "/etc/nsswitch.conf", "/etc/gai.conf",
                                        "/etc/host.conf", "/etc/ssl", "/etc/ca-certificates"};

void Add(std::vector<std::string>& arguments, std::initializer_list<std::string> words) {
    arguments.insert(arguments.end(), words.begin(), words.end());
}

bool IsInside(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

// The system's programs and libraries at their own paths; /etc only as far
// as the converter reads it; no /proc, so nothing of the processes outside.
void AddSystemFolders(std::vector<std::string>& arguments, bool network) {
    Add(arguments, {"--ro-bind", "/usr", "/usr"});
    for (const char* folder : kSystemFolders) {
        std::error_code error;
        const fs::file_status status = fs::symlink_status(folder, error);
        const fs::path target = fs::is_symlink(status) ? fs::read_symlink(folder, error) : fs::path();
        if (!target.empty()) Add(arguments, {"--symlink", target, folder});
        if (fs::is_directory(status)) Add(arguments, {"--ro-bind", folder, folder});
    }
    for (const char* setting : kSettings) Add(arguments, {"--ro-bind-try", setting, setting});
    if (network) {
        for (const char* setting : kNetworkSettings) Add(arguments, {"--ro-bind-try", setting, setting});
    }
    for (const char* folder : kCacheFolders) Add(arguments, {"--ro-bind-try", folder, folder});
    Add(arguments, {"--dev", "/dev", "--tmpfs", "/tmp", "--hostname", kHostName});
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

// The account files the converter sees: one user with our ids and no name of ours.
std::string AccountFile() {
    return "user:x:" + std::to_string(getuid()) + ":" + std::to_string(getgid()) + ":user:/tmp:/usr/sbin/nologin\n";
}
std::string GroupFile() { return "user:x:" + std::to_string(getgid()) + ":\n"; }

// The descriptors, counted from 3, at which the sealed run's request hands bwrap
// the account files (ProcessRequest::descriptorData).
constexpr const char* kAccountFileDescriptor = "3";
constexpr const char* kGroupFileDescriptor = "4";

// Where the sealed converter sees a file or folder of the seal.
std::string InsidePath(const Seal& seal, const std::string& path) {
    if (path == seal.exportFolder) return kInsideExportFolder;
    if (IsInside(path, seal.exportFolder)) return kInsideExportFolder + path.substr(seal.exportFolder.size());
    if (IsInside(path, "/usr")) return path;
    return JoinPath(kInsideFilesFolder, fs::path(path).filename());
}

// An argument naming a file of the seal, alone or after "--option=", with the inside path.
std::string InsideArgument(const Seal& seal, const std::string& argument) {
    const auto known = [&seal](const std::string& path) {
        return path == seal.exportFolder || IsInside(path, seal.exportFolder) ||
               std::find(seal.readOnlyFiles.begin(), seal.readOnlyFiles.end(), path) != seal.readOnlyFiles.end();
    };
    if (known(argument)) return InsidePath(seal, argument);
    const size_t equals = argument.find('=');
    if (argument.compare(0, 2, "--") != 0 || equals == std::string::npos) return argument;
    const std::string value = argument.substr(equals + 1);
    return known(value) ? argument.substr(0, equals + 1) + InsidePath(seal, value) : argument;
}

}  // namespace

std::vector<std::string> BubblewrapArguments(const Seal& seal, const std::vector<std::string>& environment) {
    std::vector<std::string> arguments{"--unshare-all"};
    if (seal.network) arguments.emplace_back("--share-net");
    // No --new-session: the converter stays in the session the launch made
    // (which has no terminal), so ending that group ends it too.
    Add(arguments, {"--die-with-parent"});
    AddSystemFolders(arguments, seal.network);
    Add(arguments, {"--ro-bind-data", kAccountFileDescriptor, "/etc/passwd", "--ro-bind-data", kGroupFileDescriptor,
                    "/etc/group"});
    if (!seal.exportFolder.empty()) Add(arguments, {"--bind", seal.exportFolder, kInsideExportFolder});
    for (const std::string& file : seal.readOnlyFiles) {
        if (InsidePath(seal, file) != file) Add(arguments, {"--ro-bind", file, InsidePath(seal, file)});
    }
    if (!seal.exportFolder.empty()) Add(arguments, {"--chdir", kInsideExportFolder});
    AddEnvironment(arguments, environment);
    return arguments;
}

BubblewrapLauncher::BubblewrapLauncher(std::string searchPath) : searchPath_(std::move(searchPath)) {}

std::optional<std::string> BubblewrapLauncher::SealingProblem() const {
    if (!FindOnPath(searchPath_, kBubblewrap)) return "bubblewrap (bwrap) is not installed";
    if (!FindOnPath(searchPath_, kResourceLimiter)) return "prlimit is not installed";
    return std::nullopt;
}

std::optional<std::string> BubblewrapLauncher::SealFailure(const ProcessResult& sealedRun) const {
    if (sealedRun.end == ProcessEnd::NotStarted) return "bubblewrap (bwrap) cannot be started";
    // bwrap reports a sandbox it cannot make on its own line before anything runs.
    const bool bwrapFailed = sealedRun.exitCode == kBubblewrapFailed &&
                             sealedRun.errorOutput.compare(0, std::strlen(kBubblewrapPrefix), kBubblewrapPrefix) == 0;
    if (!bwrapFailed) return std::nullopt;
    return "bubblewrap cannot make a sandbox here (" + FirstLine(sealedRun.errorOutput) + ")";
}

ProcessRequest BubblewrapLauncher::Sealed(const ProcessRequest& converter, const Seal& seal) const {
    ProcessRequest request = converter;
    request.program = FindOnPath(searchPath_, kResourceLimiter).value_or(kResourceLimiter);
    request.arguments = {"--data=" + std::to_string(kSealedMemoryLimitMb * 1024LL * 1024LL), "--",
                         FindOnPath(searchPath_, kBubblewrap).value_or(kBubblewrap)};
    const std::vector<std::string> sealArguments = BubblewrapArguments(seal, converter.environment);
    request.arguments.insert(request.arguments.end(), sealArguments.begin(), sealArguments.end());
    Add(request.arguments, {"--", InsidePath(seal, converter.program)});
    for (const std::string& argument : converter.arguments) request.arguments.push_back(InsideArgument(seal, argument));
    // bubblewrap itself gets nothing of ours: no environment, no paths but
    // those of its arguments, the account files through descriptors.
    request.environment.clear();
    request.inheritEnvironment = false;
    request.descriptorData = {AccountFile(), GroupFile()};
    request.workingFolder = seal.exportFolder;
    return request;
}

std::shared_ptr<const ConverterLauncher> SystemConverterLauncher() {
    return std::make_shared<BubblewrapLauncher>(EnvironmentPath());
}

}  // namespace plumade
