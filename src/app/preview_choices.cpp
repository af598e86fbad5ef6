/*
 * Reads and writes the two preview choices under "preview/" keys in QSettings for the organisation
 * and application "Plumade". A missing key reads as false, which matches the struct's defaults.
 */
#include "app/preview_choices.h"

#include <QSettings>

namespace plumade {

PreviewChoices LoadPreviewChoices() {
    const QSettings settings(QStringLiteral("Plumade"), QStringLiteral("Plumade"));
    return {settings.value(QStringLiteral("preview/visible"), false).toBool(),
            settings.value(QStringLiteral("preview/showChanges"), false).toBool()};
}

void SavePreviewChoices(const PreviewChoices& choices) {
    QSettings settings(QStringLiteral("Plumade"), QStringLiteral("Plumade"));
    settings.setValue(QStringLiteral("preview/visible"), choices.previewVisible);
    settings.setValue(QStringLiteral("preview/showChanges"), choices.showChanges);
}

}  // namespace plumade
