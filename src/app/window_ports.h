#pragma once
// What the main window reaches outside itself for: modal boxes, the desktop's
// default applications and the save and open dialogs. Each starts as the real
// thing; tests put stand-ins in.
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "app/export_file_dialog.h"
#include "app/message_box.h"
#include "app/open_file_dialog.h"
#include "app/ports.h"
#include "app/user_settings.h"
#include "export/converter_location.h"
#include "install/platform/install_platform.h"
#include "plumade/maker_details.h"

namespace plumade {

// Hands a file path or web address (UTF-8) to the desktop's default handler.
Opening OpenWithDesktop(const std::string& target);
// Installs the running program, with the files it needs beside it, for this user.
void InstallRunningProgram(MessageBoxPort& boxes, ProgramEndPort& programEnd);
// The same, with the program and its start as the platform finds them; a
// fresh copy is started with files, what this start was given.
void InstallProgram(MessageBoxPort& boxes, ProgramEndPort& programEnd, InstallPlatform& platform,
                    const std::vector<std::string>& files);

struct WindowPorts {
    std::function<bool(QWidget* owner, BoxKind, const Text&, BoxButtons)> showBox = ShowMessageBox;
    std::function<Opening(const std::string& target)> openWithDefaultApplication = OpenWithDesktop;
    std::function<std::optional<ChosenExportFile>(QWidget* owner, const Text& proposedName)> chooseExportFile =
        [](QWidget* owner, const Text& proposedName) { return ChooseExportFile(owner, proposedName); };
    std::function<std::optional<std::string>(QWidget* owner)> chooseAnswerFile = ChooseAnswerFile;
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
