#include "ensure_installed.h"

#include <filesystem>

#include "cleanup/utf.h"
#include "install/desktop_entry.h"
#include "install/file_version.h"
#include "install/shell_link.h"

namespace plumade {
namespace {

namespace fs = std::filesystem;

std::string Join(const std::string& folder, const std::string& name) { return (fs::path(folder) / name).string(); }

struct InstallPaths {
    std::string installFolder;
    std::string runningProgram;
    std::string installedProgram;
};

InstallPaths FormPaths(InstallPlatform& platform) {
    InstallPaths paths;
    paths.installFolder = Join(platform.ApplicationDataFolder(), kInstallFolderName);
    paths.runningProgram = platform.RunningProgramPath();
    paths.installedProgram = Join(paths.installFolder, fs::path(paths.runningProgram).filename().string());
    return paths;
}

// Empty when there is no installed copy, so that a program without version
// information ("0.0.0.0") still installs the first time.
std::string InstalledVersion(InstallPlatform& platform, const InstallPaths& paths) {
    return platform.FileExists(paths.installedProgram) ? GetFileVersionString(paths.installedProgram) : "";
}

void CopyProgramFiles(InstallPlatform& platform, const InstallPaths& paths,
                      const std::vector<std::string>& companionFiles) {
    platform.CopyFileReplacing(paths.runningProgram, paths.installedProgram);
    const std::string programFolder = fs::path(paths.runningProgram).parent_path().string();
    for (const std::string& name : companionFiles) {
        const std::string source = Join(programFolder, name);
        if (platform.FileExists(source)) platform.CopyFileReplacing(source, Join(paths.installFolder, name));
    }
}

// The menu launcher comes first: without a desktop folder the shortcut fails
// and ends the installation, and the program should still be in the menu.
void WriteShortcuts(InstallPlatform& platform, const InstallPaths& paths) {
    const std::string launchers = platform.LauncherFolder();
    if (!launchers.empty()) {
        platform.CreateFolders(launchers);
        platform.WriteFileReplacing(Join(launchers, kDesktopEntryFileName),
                                    DesktopEntryText(paths.installedProgram, paths.installFolder));
    }
    const std::string desktop = Join(platform.UserProfileFolder(), "Desktop");
    platform.WriteFileReplacing(Join(desktop, kShortcutFileName),
                                ShellLinkBytes(paths.installedProgram, paths.installFolder));
}

void Greet(UiOperations& ui, const InstallPaths& paths) {
    ui.MessageBox(BoxKind::Information,
                  u"Welcome to Plumade! The app has been set up in: " + FromUtf8(paths.installFolder).text +
                      u"\r\nA desktop shortcut has been created.",
                  BoxButtons::Ok);
}

}  // namespace

void EnsureInstalled(UiOperations& ui, InstallPlatform& platform, const std::vector<std::string>& companionFiles) {
    const InstallPaths paths = FormPaths(platform);
    if (!platform.FolderExists(paths.installFolder)) platform.CreateFolders(paths.installFolder);

    // Plain inequality, not "newer": an older program started elsewhere replaces a newer installed copy.
    if (InstalledVersion(platform, paths) == GetFileVersionString(paths.runningProgram)) return;

    CopyProgramFiles(platform, paths, companionFiles);
    WriteShortcuts(platform, paths);
    Greet(ui, paths);
    if (paths.runningProgram != paths.installedProgram) {
        platform.StartProgram(paths.installedProgram);
        ui.EndApplication();
    }
}

}  // namespace plumade
