#include "app/export_file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <cstdio>

#include "app/qt_text.h"
#include "app/user_settings.h"
#include "export/target_path.h"
#include "text/utf.h"

namespace plumade {

Text BuildDefaultExportName(const std::tm& localTime) {
    char stamp[72];  // room for any int the fields may hold
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d_%02d%02d%02d", localTime.tm_year + 1900,
                  localTime.tm_mon + 1, localTime.tm_mday, localTime.tm_hour, localTime.tm_min,
                  localTime.tm_sec);
    return u"Plumade by Velmora_" + FromUtf8(stamp).text;
}

Text BuildDefaultExportName() {
    const std::time_t now = std::time(nullptr);
    std::tm localTime{};
    localtime_r(&now, &localTime);
    return BuildDefaultExportName(localTime);
}

std::optional<ChosenExportFile> ChooseExportFile(QWidget* owner, const Text& proposedName,
                                                 const OutputFormats& formats) {
    QStringList filters;
    for (const OutputFormat& format : formats) filters << QString::fromUtf8(format.dialogCaption);
    // The suffix the dialog adds to a bare name: the selected format's extension without its dot.
    const auto suffix = [&formats](qsizetype entry) { return QString::fromUtf8(formats[entry].extension + 1); };

    QFileDialog dialog(owner, QStringLiteral("Export File"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.first());
    dialog.setDefaultSuffix(suffix(0));
    // The suffix follows the selected entry, so a name typed with "HTML
    // Document" selected becomes an HTML file.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        const auto entry = filters.indexOf(filter);
        if (entry >= 0) dialog.setDefaultSuffix(suffix(entry));
    });
    // It opens where the last export went, as long as that folder is there.
    const QString lastFolder = LastExportFolder();
    if (!lastFolder.isEmpty() && QFileInfo(lastFolder).isDir()) dialog.setDirectory(lastFolder);
    dialog.selectFile(ToQString(proposedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return ChosenExportFile{dialog.selectedFiles().first().toStdString(),
                            static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1};
}

std::string CompleteExtension(const std::string& path, int filterEntry, const OutputFormats& formats) {
    const int entryCount = static_cast<int>(formats.size());
    if (!TargetExtension(path).empty() || filterEntry < 1 || filterEntry > entryCount) return path;
    return path + formats[static_cast<size_t>(filterEntry - 1)].extension;
}

}  // namespace plumade
