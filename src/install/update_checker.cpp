#include "update_checker.h"

#include <exception>

#include "cleanup/error.h"
#include "cleanup/utf.h"
#include "version_compare.h"

namespace plumade {

bool IsHttpsAddress(const Text& address) {
    const Text scheme = u"https://";
    if (address.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i) {
        char16_t c = address[i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != scheme[i]) return false;
    }
    return true;
}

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

void RunUpdateCheck(UiOperations& ui, const std::string& updateUrl, const UpdateCheckEnvironment& environment) {
    std::string failure;
    try {
        const UpdateFile update = ParseUpdateFile(environment.fetch(updateUrl));
        const std::string running = environment.runningVersion();
        if (!IsNewerVersion(ToUtf8(update.onlineVersion), running)) return;
        if (!IsHttpsAddress(update.downloadUrl)) {
            throw Error("the download address is not an https address: " + ToUtf8(update.downloadUrl));
        }
        environment.runOnWindowThread([&] { ShowUpdatePrompt(ui, update); });
        return;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    environment.runOnWindowThread([&] { ReportUpdateFailure(ui, failure); });
}

}  // namespace plumade
