#pragma once
// What the program keeps between runs, for this user: one settings file,
// plumade/plumade.conf in the user's configuration folder ($XDG_CONFIG_HOME,
// by default ~/.config). Every choice kept there is read and written here.
#include <QString>
#include <QStringList>

namespace plumade {

// The folder of the last export that was written; empty before the first.
QString LastExportFolder();
void RememberExportFolder(const QString& folder);
// The extension (".pdf") of the format of the last export that was written;
// empty before the first.
QString LastExportExtension();
void RememberExportExtension(const QString& extension);

// How many files the recent files list holds.
inline constexpr int kRecentFileCount = 10;
// The answer files opened last (absolute paths), the latest first.
QStringList RecentFiles();
// Puts the file first among the recent files.
void RememberOpenedFile(const QString& path);
// The folder of the last file opened; empty before the first.
QString LastOpenFolder();

// Whether the preview and the change marks are shown.
struct PreviewChoices {
    bool previewVisible = false;
    bool showChanges = false;
};
PreviewChoices LoadPreviewChoices();
void SavePreviewChoices(const PreviewChoices& choices);

}  // namespace plumade
