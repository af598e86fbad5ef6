/*
 * Turns an update finding into what the user sees. RunUpdateCheck makes the finding on the calling
 * thread and drops a Nothing at once. Any other finding goes to the window thread, where
 * ShowUpdateFinding either offers the download or puts the failure in the status text.
 */
#include "app/update_check.h"

#include "text/utf.h"

namespace plumade {
namespace {

void ShowUpdatePrompt(const UpdatePromptPorts& ports, const UpdateFile& update) {
    // The timer stays stopped while the modal question is open, and starts again whatever the
    // answer.
    ports.timer.StopTimer();
    const Text question = u"A new version (" + update.onlineVersion + u") is available.\r\n" +
                          u"Download now? (You can continue using this version.)";
    if (ports.boxes.MessageBox(BoxKind::Information, question, BoxButtons::YesNo)) {
        ports.opener.OpenWithDefaultApplication(ToUtf8(update.downloadUrl));
        // Only after a Yes: the download page is handed to the desktop first, then the quit is
        // queued.
        ports.programEnd.QueueQuit();
    }
    ports.timer.StartTimer();
}

void ReportUpdateFailure(StatusLinePort& status, const std::string& message) {
    status.SetStatusText(u"Update check failed: " + FromUtf8(message).text);
}

}  // namespace

void ShowUpdateFinding(const UpdatePromptPorts& ports, const UpdateFinding& finding) {
    switch (finding.kind) {
        case UpdateFinding::Kind::Nothing: return;
        case UpdateFinding::Kind::NewerVersion: ShowUpdatePrompt(ports, finding.update); return;
        case UpdateFinding::Kind::Failed: ReportUpdateFailure(ports.status, finding.failure); return;
    }
}

void RunUpdateCheck(const UpdatePromptPorts& ports, const std::string& updateUrl,
                    const UpdateCheckEnvironment& environment) {
    const UpdateFinding finding = FindUpdate(updateUrl, environment.fetch, environment.runningVersion);
    if (finding.kind == UpdateFinding::Kind::Nothing) return;
    // Capturing finding by reference holds because runOnWindowThread returns only after the step
    // has returned.
    environment.runOnWindowThread([&] { ShowUpdateFinding(ports, finding); });
}

}  // namespace plumade
