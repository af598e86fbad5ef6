#pragma once
// One update check: fetch the update file, compare its version with the
// running program's, and either offer the download or report the failure in
// the status text. The body runs on a worker; every step that touches the
// window is handed to the window thread and waited for.
#include <functional>
#include <string>

#include "app/ui_operations.h"
#include "cleanup/text.h"
#include "update_file.h"

namespace plumade {

struct UpdateCheckEnvironment {
    // Blocking GET of the update file; throws Error with the client's message.
    std::function<Text(const std::string& url)> fetch;
    // The running program's file version, read afresh at every check.
    std::function<std::string()> runningVersion;
    // Runs the step on the window thread and returns when it has returned.
    std::function<void(const std::function<void()>& step)> runOnWindowThread;
};

void RunUpdateCheck(UiOperations& ui, const std::string& updateUrl, const UpdateCheckEnvironment& environment);

// The window-thread steps, public for the window's own use and for tests.
void ShowUpdatePrompt(UiOperations& ui, const UpdateFile& update);
void ReportUpdateFailure(UiOperations& ui, const std::string& message);

// Only https addresses with a host and without a user-info part are handed to
// the system's default handler: the address comes from the network, any other
// scheme could start a program, and a user-info part disguises the host.
bool IsHttpsAddress(const Text& address);

}  // namespace plumade
