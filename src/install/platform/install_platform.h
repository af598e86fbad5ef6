#pragma once
// What self-installation does with processes: find the running program and
// start the installed one. An interface, as the tests put a program of their
// choosing in place and record the start instead of doing it; the files and
// folders are free functions (install_files.h, user_folders.h).
#include <memory>
#include <string>
#include <vector>

namespace plumade {

class InstallPlatform {
public:
    virtual ~InstallPlatform() = default;

    // Full path of the running program's executable file; throws Error with
    // the system's message when it cannot be found.
    virtual std::string RunningProgramPath() = 0;

    // Starts a program with the arguments given and leaves it running on its
    // own; the outcome is not reported. Not the same as opening the file with
    // its default application: on Linux that is not to run an executable file
    // (xdg-open hands it to an editor or refuses).
    virtual void StartProgram(const std::string& path, const std::vector<std::string>& arguments) = 0;
};

// This system's platform.
std::unique_ptr<InstallPlatform> SystemInstallPlatform();

}  // namespace plumade
