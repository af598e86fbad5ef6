#pragma once
// The install platform on Linux and other POSIX systems: application data
// under $XDG_DATA_HOME (by default ~/.local/share), the profile folder $HOME,
// the running program from /proc/self/exe.
#include "install/platform/install_platform.h"

namespace plumade {

class PosixInstallPlatform : public InstallPlatform {
public:
    std::string ApplicationDataFolder() override;
    std::string LauncherFolder() override;
    std::string IconFolder() override;
    std::string UserProfileFolder() override;
    std::string RunningProgramPath() override;
    bool FolderExists(const std::string& path) override;
    void CreateFolders(const std::string& path) override;
    bool FileExists(const std::string& path) override;
    void CopyFileReplacing(const std::string& from, const std::string& to) override;
    void WriteFileReplacing(const std::string& path, const std::string& bytes) override;
    void MarkLaunchable(const std::string& path) override;
    void StartProgram(const std::string& path) override;
};

}  // namespace plumade
