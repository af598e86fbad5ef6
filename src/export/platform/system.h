#pragma once
// What the export needs from the system besides running the converter: the
// program's folder, the environment, the private temporary folder.
#include <string>

namespace plumade {

// The folder of the running program file, without a trailing separator.
std::string RunningProgramFolder();

// The value of PATH; unset counts as empty.
std::string EnvironmentPath();

// The locale that names the paper size: LC_ALL, else LC_PAPER, else LANG,
// the first that is set and not empty.
std::string PaperLocaleName();

// A folder for this user's temporary files that no other user can write to:
// $XDG_RUNTIME_DIR when it is set, else a folder of this user in the
// system's temporary folder.
std::string PrivateTempFolder();

// The folder of one export: made fresh for it (owner-only, by mkdtemp), the
// converter's only writable place, and removed with everything in it when the
// export ends, on every path.
class ExportFolder {
public:
    // Made inside privateFolder (created when missing). When privateFolder is
    // not a private folder of this user (a link, another user's folder, a file
    // put there first), it is made in the system's temporary folder instead.
    // Throws Error when neither works.
    explicit ExportFolder(const std::string& privateFolder);
    ~ExportFolder();
    ExportFolder(const ExportFolder&) = delete;
    ExportFolder& operator=(const ExportFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Removes what exports that never ended (killed, crashed) left behind: the
// export folders of this user in privateFolder, and in the system's temporary
// folder, last changed longer than olderThanMs ago.
void RemoveStaleExportFolders(const std::string& privateFolder, int olderThanMs);

// Creates the folder if missing (owner-only), refuses it unless it is a real
// folder owned by this user and closed to others, and writes the file there
// (created or emptied, never through a link). Throws Error "Cannot create file
// "<path>". <reason>".
void WritePrivateFile(const std::string& folder, const std::string& fileName, const std::string& bytes);

}  // namespace plumade
