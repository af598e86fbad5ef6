#pragma once
// Runs slow work, such as an export waiting for the converter, off the UI
// thread. Meanwhile the UI thread keeps the window painted under a busy cursor
// and lets it take no input; the work reaches the window only through the
// ports it is given, each handed over to the UI thread.
#include <functional>
#include <memory>

#include "app/window_thread.h"

class QWidget;

namespace plumade {

// Returns when the work has ended; an error escaping the work is raised again
// here. A request to close the window meanwhile ends the converter at once,
// silences the work's reports and closes the window after the work has ended.
void RunWhileBusy(QWidget* window, const std::shared_ptr<WindowThread>& windowThread, const ReportPorts& ports,
                  const std::function<void(const ReportPorts&)>& work);

}  // namespace plumade
