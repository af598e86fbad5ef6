#include "app/export_file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/qt_text.h"
#include "app/user_settings.h"
#include "export/page_title.h"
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

namespace {

// Long titles make unwieldy names; well below the file systems' 255 bytes.
constexpr size_t kLongestProposedNameBytes = 120;

// The heading as a file name: no folder separators, no hidden file, no name
// that means a folder; cut at a character's start.
std::string FileNameFromTitle(std::string title) {
    std::replace(title.begin(), title.end(), '/', '-');
    title.erase(0, title.find_first_not_of(". "));
    if (title.size() > kLongestProposedNameBytes) {
        size_t end = kLongestProposedNameBytes;
        while (end > 0 && (static_cast<unsigned char>(title[end]) & 0xC0) == 0x80) --end;
        title.resize(end);
    }
    title.erase(title.find_last_not_of(' ') + 1);
    return title;
}

}  // namespace

Text ProposedExportName(const Text& answer, const std::string& sourceFile) {
    if (!sourceFile.empty()) {
        const std::string stem = std::filesystem::path(sourceFile).stem().string();
        if (!stem.empty()) return FromUtf8(stem).text;
    }
    // Without a target, the title is the heading or nothing.
    const std::string name = FileNameFromTitle(PageTitle(ToUtf8(answer), ""));
    return name.empty() ? BuildDefaultExportName() : FromUtf8(name).text;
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
    const OutputFormat* last = FindOutputFormat(LastExportExtension().toStdString(), formats);
    const qsizetype selected = last ? last - formats.data() : 0;
    dialog.selectNameFilter(filters[selected]);
    dialog.setDefaultSuffix(suffix(selected));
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
