/*
 * Shows a welcome naming the install folder after an install and, on a relaunch outcome, starts
 * the installed copy with the files and queues this copy's quit.
 */
#include "app/install_welcome.h"

#include "text/utf.h"

namespace plumade {

void WelcomeAndHandOver(MessageBoxPort& boxes, ProgramEndPort& programEnd, InstallPlatform& platform,
                        const InstallOutcome& outcome, const std::vector<std::string>& files) {
    if (outcome.step == InstallStep::NothingToDo) return;
    // An empty desktopShortcut selects the application menu line; any other value, the shortcut
    // line.
    boxes.MessageBox(BoxKind::Information,
                     u"Welcome to Plumade! The app has been set up in: " + FromUtf8(outcome.installFolder).text +
                         (outcome.desktopShortcut.empty() ? u"\r\nIt is in your desktop's application menu."
                                                          : u"\r\nA desktop shortcut has been created."),
                     BoxButtons::Ok);
    // Other outcomes show the welcome but keep this copy running.
    if (outcome.step == InstallStep::InstalledRelaunch) {
        platform.StartProgram(outcome.installedProgram, files);
        programEnd.QueueQuit();
    }
}

}  // namespace plumade
