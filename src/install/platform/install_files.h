#pragma once
// The file operations of self-installation. Paths are UTF-8. Copying and
// writing report a failure as plumade::Error with the system's message; the
// other operations report none.
#include <string>

namespace plumade {

bool FolderExists(const std::string& path);
// With any missing parents; a failure shows only when the folder is used.
void CreateFolders(const std::string& path);
bool FileExists(const std::string& path);
void CopyFileReplacing(const std::string& from, const std::string& to);
void WriteFileReplacing(const std::string& path, const std::string& bytes);
// Lets the desktop start the launcher file at `path` from the desktop:
// executable, and marked trusted where the desktop keeps such marks. The
// outcome is not reported.
void MarkLaunchable(const std::string& path);

}  // namespace plumade
