#pragma once
// What the user sees of a self-installation: the welcome after a fresh copy,
// then the hand-over to the installed copy.
#include "app/ports.h"
#include "install/ensure_installed.h"
#include "install/platform/install_platform.h"

namespace plumade {

// Nothing when nothing was installed. The installed copy is handed the
// files this start was given. The quit request is only queued.
void WelcomeAndHandOver(MessageBoxPort& boxes, ProgramEndPort& programEnd, InstallPlatform& platform,
                        const InstallOutcome& outcome, const std::vector<std::string>& files);

}  // namespace plumade
