#include "app/update_check.h"

#include "cleanup/utf.h"

namespace plumade {
namespace {

void ShowUpdatePrompt(UiOperations& ui, const UpdateFile& update) {
    ui.StopTimer();
    const Text question = u"A new version (" + update.onlineVersion + u") is available.\r\n" +
                          u"Download now? (You can continue using this version.)";
    if (ui.MessageBox(BoxKind::Information, question, BoxButtons::YesNo)) {
        ui.OpenWithShell(ToUtf8(update.downloadUrl));
        ui.EndApplication();
    }
    ui.StartTimer();
}

void ReportUpdateFailure(UiOperations& ui, const std::string& message) {
    ui.SetStatusText(u"Update check failed: " + FromUtf8(message).text);
}

}  // namespace

void ShowUpdateFinding(UiOperations& ui, const UpdateFinding& finding) {
    switch (finding.kind) {
        case UpdateFinding::Kind::Nothing: return;
        case UpdateFinding::Kind::NewerVersion: ShowUpdatePrompt(ui, finding.update); return;
        case UpdateFinding::Kind::Failed: ReportUpdateFailure(ui, finding.failure); return;
    }
}

void RunUpdateCheck(UiOperations& ui, const std::string& updateUrl, const UpdateCheckEnvironment& environment) {
    const UpdateFinding finding = FindUpdate(updateUrl, environment.fetch, environment.runningVersion);
    if (finding.kind == UpdateFinding::Kind::Nothing) return;
    environment.runOnWindowThread([&] { ShowUpdateFinding(ui, finding); });
}

}  // namespace plumade
