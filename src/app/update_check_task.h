#pragma once
// Starts update checks on Qt's global thread pool. The check's window steps are
// handed back to the window thread and waited for; once the window is gone
// they are skipped and the worker stops waiting, so an ending program never
// waits on a check.
#include <memory>
#include <string>

#include "app/update_check.h"
#include "app/window_thread.h"

namespace plumade {

// Returns at once; an empty address means this build makes no update checks.
void CheckForUpdateAsync(const UpdatePromptPorts& ports, const std::string& updateUrl,
                         const std::shared_ptr<WindowThread>& windowThread);

}  // namespace plumade
