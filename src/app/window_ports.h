#pragma once
// What the main window reaches outside itself for: modal boxes, the shell and
// the save dialog. Each starts as the real thing; tests put stand-ins in.
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "app/export_file_dialog.h"
#include "app/message_box.h"
#include "app/preview_choices.h"
#include "app/ports.h"
#include "export/converter_location.h"
#include "plumade/maker_details.h"

namespace plumade {

// Hands a file path or web address (UTF-8) to the desktop's default handler;
// false when no application took it.
bool OpenWithDesktop(const std::string& target);
// Installs the running program, with the files it needs beside it, for this user.
void InstallRunningProgram(MessageBoxPort& boxes, ProgramEndPort& programEnd);

struct WindowPorts {
    std::function<bool(QWidget* owner, BoxKind, const Text&, BoxButtons)> showBox = ShowMessageBox;
    std::function<bool(const std::string& target)> openWithShell = OpenWithDesktop;
    std::function<std::optional<ChosenExportFile>(QWidget* owner, const Text& proposedName)>
        chooseExportFile = ChooseExportFile;
    // The duties at start.
    // A distribution package is installed by the package manager: nothing to do.
    std::function<void(MessageBoxPort&, ProgramEndPort&)> ensureInstalled =
        maker::kSelfInstalls ? InstallRunningProgram : +[](MessageBoxPort&, ProgramEndPort&) {};
    std::function<bool()> converterAvailable = ConverterIsAvailable;
    std::string updateUrl = maker::kUpdateUrl;  // empty: no update checks
    // Whether the preview and the change marks are shown, kept between starts.
    std::function<PreviewChoices()> loadPreviewChoices = LoadPreviewChoices;
    std::function<void(const PreviewChoices&)> savePreviewChoices = SavePreviewChoices;
};

}  // namespace plumade
