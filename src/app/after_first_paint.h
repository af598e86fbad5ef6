#pragma once
// Start-up work that can wait until the window is on the screen: the hidden
// tutorial window with its web view, the first update check. Run earlier,
// they would compete with the window for the processor and hold it back.
#include <functional>

class QWidget;

namespace plumade {

// Runs the work from the event loop once the window has been painted for the
// first time; at once from the event loop when it has been already.
void RunAfterFirstPaint(QWidget* window, std::function<void()> work);

}  // namespace plumade
