#include "app/user_settings.h"

#include <QSettings>
#include <QStandardPaths>

namespace plumade {

namespace {

const QString kExportFolderKey = QStringLiteral("export/folder");
const QString kPreviewVisibleKey = QStringLiteral("preview/visible");
const QString kShowChangesKey = QStringLiteral("preview/showChanges");

// Made for each access, so the configuration folder is the one of the moment.
QSettings Settings() {
    return QSettings(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         QStringLiteral("/plumade/plumade.conf"),
                     QSettings::IniFormat);
}

}  // namespace

QString LastExportFolder() { return Settings().value(kExportFolderKey).toString(); }

void RememberExportFolder(const QString& folder) { Settings().setValue(kExportFolderKey, folder); }

PreviewChoices LoadPreviewChoices() {
    const QSettings settings = Settings();
    return {settings.value(kPreviewVisibleKey, false).toBool(), settings.value(kShowChangesKey, false).toBool()};
}

void SavePreviewChoices(const PreviewChoices& choices) {
    QSettings settings = Settings();
    settings.setValue(kPreviewVisibleKey, choices.previewVisible);
    settings.setValue(kShowChangesKey, choices.showChanges);
}

}  // namespace plumade
