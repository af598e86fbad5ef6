#include "app/export_file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>

#include "app/export_file_name.h"
#include "app/qt_text.h"
#include "app/user_settings.h"

namespace plumade {

std::optional<ChosenExportFile> ChooseExportFile(QWidget* owner, const Text& proposedName) {
    QStringList filters;
    for (const ExportFilterEntry& entry : kExportFilterEntries) filters << ToQString(entry.caption);

    QFileDialog dialog(owner, QStringLiteral("Export File"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.first());
    dialog.setDefaultSuffix(QString::fromLatin1(kDefaultExportSuffix));
    // The suffix the dialog adds to a bare name follows the selected entry, so
    // a name typed with "HTML Document" selected becomes an HTML file.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        const auto entry = filters.indexOf(filter);
        if (entry >= 0)
            dialog.setDefaultSuffix(QString::fromLatin1(kExportFilterEntries[entry].extension + 1));
    });
    // It opens where the last export went, as long as that folder is there.
    const QString lastFolder = LastExportFolder();
    if (!lastFolder.isEmpty() && QFileInfo(lastFolder).isDir()) dialog.setDirectory(lastFolder);
    dialog.selectFile(ToQString(proposedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return ChosenExportFile{dialog.selectedFiles().first().toStdString(),
                            static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1};
}

}  // namespace plumade
