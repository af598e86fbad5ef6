#pragma once
// Runs slow work, such as an export waiting for the converter, off the UI
// thread. Meanwhile the UI thread keeps the window painted under a busy cursor
// and lets it take no input; the work reaches the window only through the
// operations it is given, each handed over to the UI thread.
#include <functional>

#include "app/ui_operations.h"

class QWidget;

namespace plumade {

// Returns when the work has ended; an error escaping the work is raised again here.
void RunWhileBusy(QWidget* window, UiOperations& ui, const std::function<void(UiOperations&)>& work);

}  // namespace plumade
