#pragma once
// Whether the preview and the change marks are shown, kept from one start to
// the next in the user's settings.
namespace plumade {

struct PreviewChoices {
    bool previewVisible = false;
    bool showChanges = false;
};

PreviewChoices LoadPreviewChoices();
void SavePreviewChoices(const PreviewChoices& choices);

}  // namespace plumade
