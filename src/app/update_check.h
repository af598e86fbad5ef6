#pragma once
// The update check as the window runs it: the finding is made on a worker and
// handed to the window thread only when there is something to show.
#include <functional>
#include <string>

#include "app/ports.h"
#include "install/update_checker.h"
#include "text/text.h"

namespace plumade {

struct UpdateCheckEnvironment {
    // Blocking GET of the update file; throws Error with the client's message.
    std::function<Text(const std::string& url)> fetch;
    // The running program's file version, read afresh at every check.
    std::function<std::string()> runningVersion;
    // Runs the step on the window thread and returns when it has returned.
    std::function<void(const std::function<void()>& step)> runOnWindowThread;
};

// What a finding is shown through, on the window thread.
struct UpdatePromptPorts {
    StatusLinePort& status;
    MessageBoxPort& boxes;
    OpenerPort& opener;
    TimerPort& timer;
    ProgramEndPort& programEnd;
};

void RunUpdateCheck(const UpdatePromptPorts& ports, const std::string& updateUrl,
                    const UpdateCheckEnvironment& environment);

// The window-thread steps: the download offer for a newer version, or the
// failure in the status text.
void ShowUpdateFinding(const UpdatePromptPorts& ports, const UpdateFinding& finding);

}  // namespace plumade
