#pragma once
// An error escaping a command or timer handler is shown in the error box, and
// the program keeps running with whatever the handler had done so far.
#include <functional>

#include "app/ports.h"

namespace plumade {

// The message with a full stop added, unless it already ends in "." or in a
// character that sorts before it (a space, "!", ",", ...).
Text WithFullStop(const Text& message);

void RunReportingErrors(MessageBoxPort& boxes, const std::function<void()>& handler);

}  // namespace plumade
