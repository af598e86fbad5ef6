#pragma once
// What the program keeps between runs, for this user: one settings file,
// plumade/plumade.conf in the user's configuration folder ($XDG_CONFIG_HOME,
// by default ~/.config). Every choice kept there is read and written here.
#include <QString>

namespace plumade {

// The folder of the last export that was written; empty before the first.
QString LastExportFolder();
void RememberExportFolder(const QString& folder);

// Whether the preview and the change marks are shown.
struct PreviewChoices {
    bool previewVisible = false;
    bool showChanges = false;
};
PreviewChoices LoadPreviewChoices();
void SavePreviewChoices(const PreviewChoices& choices);

}  // namespace plumade
