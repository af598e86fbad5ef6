#include "update_checker.h"

#include <exception>

#include "cleanup/error.h"
#include "cleanup/utf.h"
#include "version_compare.h"

namespace plumade {

namespace {

char16_t LowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool StartsWithIgnoringCase(const Text& text, const Text& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (LowerAscii(text[i]) != prefix[i]) return false;
    }
    return true;
}

bool IsDigits(const Text& text) {
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') return false;
    }
    return true;
}

}  // namespace

bool IsHttpsAddress(const Text& address) {
    const Text scheme = u"https://";
    if (!StartsWithIgnoringCase(address, scheme)) return false;
    // The authority runs up to the path, the query or the fragment. User-info
    // hides the real host; a backslash is read as a separator by some handlers
    // and as part of the name by others.
    const size_t end = address.find_first_of(u"/?#", scheme.size());
    const Text authority = address.substr(scheme.size(), end == Text::npos ? Text::npos : end - scheme.size());
    if (authority.find_first_of(u"@\\") != Text::npos) return false;
    const size_t colon = authority.rfind(u':');
    const Text host = colon == Text::npos ? authority : authority.substr(0, colon);
    const bool portOk = colon == Text::npos || IsDigits(authority.substr(colon + 1));
    return !host.empty() && portOk;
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
