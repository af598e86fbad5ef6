#include "install/platform/install_platform.h"

#include <spawn.h>

#include <system_error>

#include "cleanup/error.h"
#include "platform/running_program.h"

extern char** environ;

namespace plumade {
namespace {

// The running program from /proc/self/exe; a started program in a session of its own.
class PosixInstallPlatform : public InstallPlatform {
public:
    std::string RunningProgramPath() override {
        std::error_code error;
        std::string path = plumade::RunningProgramPath(error);
        if (error) throw Error("Cannot find the running program: " + error.message());
        return path;
    }

    void StartProgram(const std::string& path, const std::vector<std::string>& arguments) override {
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        // A session of its own, so the program outlives the one that started it
        // and the terminal that one may have come from.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
        std::vector<std::string> words{path};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        pid_t child = 0;
        posix_spawn(&child, path.c_str(), nullptr, &attributes, argv.data(), environ);
        posix_spawnattr_destroy(&attributes);
    }
};

}  // namespace

std::unique_ptr<InstallPlatform> SystemInstallPlatform() { return std::make_unique<PosixInstallPlatform>(); }

}  // namespace plumade
