#pragma once
// What self-installation needs from the operating system. Paths are UTF-8.
// Copying, writing and finding the running program report a failure as
// plumade::Error with the system's message; the other operations report none.
#include <string>

namespace plumade {

class InstallPlatform {
public:
    virtual ~InstallPlatform() = default;

    // The user's roaming application-data folder; empty when it cannot be found.
    virtual std::string ApplicationDataFolder() = 0;
    // The folder whose launchers the desktop's menu lists; empty where there is none.
    virtual std::string LauncherFolder() = 0;
    // The folder of this user's scalable application icons; empty where there is none.
    virtual std::string IconFolder() = 0;
    // The user's profile folder, which holds "Desktop"; empty when unknown.
    virtual std::string UserProfileFolder() = 0;
    // Full path of the running program's executable file.
    virtual std::string RunningProgramPath() = 0;

    virtual bool FolderExists(const std::string& path) = 0;
    // With any missing parents; a failure shows only when the folder is used.
    virtual void CreateFolders(const std::string& path) = 0;
    virtual bool FileExists(const std::string& path) = 0;
    virtual void CopyFileReplacing(const std::string& from, const std::string& to) = 0;
    virtual void WriteFileReplacing(const std::string& path, const std::string& bytes) = 0;
    // Lets the desktop start the launcher file at `path` from the desktop:
    // executable, and marked trusted where the desktop keeps such marks. The
    // outcome is not reported.
    virtual void MarkLaunchable(const std::string& path) = 0;

    // Starts a program with no arguments and leaves it running on its own; the
    // outcome is not reported. A separate operation from opening a file with
    // the shell: on Linux the default handler of an executable file is not to
    // run it (xdg-open hands it to an editor or refuses).
    virtual void StartProgram(const std::string& path) = 0;
};

}  // namespace plumade
