/*
 * Reads and writes the user's kept choices in one INI file under the configuration folder, through
 * a fresh QSettings for each call. Each key belongs to one pair of functions. The recent files
 * list backs both RecentFiles and LastOpenFolder. RememberOpenedFile keeps that list free of
 * duplicates, latest first, and at most kRecentFileCount long.
 */
#include "app/user_settings.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace plumade {

namespace {

const QString kExportFolderKey = QStringLiteral("export/folder");
const QString kExportExtensionKey = QStringLiteral("export/extension");
const QString kRecentFilesKey = QStringLiteral("open/recentFiles");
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

QString LastExportExtension() { return Settings().value(kExportExtensionKey).toString(); }

void RememberExportExtension(const QString& extension) { Settings().setValue(kExportExtensionKey, extension); }

QStringList RecentFiles() { return Settings().value(kRecentFilesKey).toStringList(); }

void RememberOpenedFile(const QString& path) {
    // Stored absolute, so the same file reached by a relative path is found as a duplicate.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = RecentFiles();
    files.removeAll(absolute);
    files.prepend(absolute);
    // Example: with 10 files kept and a new one opened, prepend gives 11 and mid(0, 10) drops the
    // oldest. Reopening a listed file only moves it to the front.
    Settings().setValue(kRecentFilesKey, files.mid(0, kRecentFileCount));
}

QString LastOpenFolder() {
    const QStringList files = RecentFiles();
    // The folder of the latest entry; whether it still exists is not checked.
    return files.isEmpty() ? QString() : QFileInfo(files.first()).absolutePath();
}

PreviewChoices LoadPreviewChoices() {
    const QSettings settings = Settings();
    // A missing key reads as false, as at a first start.
    return {settings.value(kPreviewVisibleKey, false).toBool(), settings.value(kShowChangesKey, false).toBool()};
}

void SavePreviewChoices(const PreviewChoices& choices) {
    QSettings settings = Settings();
    settings.setValue(kPreviewVisibleKey, choices.previewVisible);
    settings.setValue(kShowChangesKey, choices.showChanges);
}

}  // namespace plumade
