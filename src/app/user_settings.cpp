#include "app/user_settings.h"

#include <QSettings>
#include <QStandardPaths>

namespace plumade {

namespace {

const QString kExportFolderKey = QStringLiteral("export/folder");

// Made for each access, so the configuration folder is the one of the moment.
QSettings Settings() {
    return QSettings(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         QStringLiteral("/plumade/plumade.conf"),
                     QSettings::IniFormat);
}

}  // namespace

QString LastExportFolder() { return Settings().value(kExportFolderKey).toString(); }

void RememberExportFolder(const QString& folder) { Settings().setValue(kExportFolderKey, folder); }

}  // namespace plumade
