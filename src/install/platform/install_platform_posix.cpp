#include "install/platform/install_platform.h"

#include <system_error>

#include "platform/child_process.h"
#include "platform/paths.h"
#include "text/error.h"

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
        // Not waited for: in the session of its own that every child gets, it
        // outlives the one that started it and the terminal that one may have come from.
        StartChild({path, arguments});
    }
};

}  // namespace

std::unique_ptr<InstallPlatform> SystemInstallPlatform() { return std::make_unique<PosixInstallPlatform>(); }

}  // namespace plumade
