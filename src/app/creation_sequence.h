#pragma once
// What the main window does once its layout exists: the status text, then the
// program's duties at start in a fixed order, so that a fresh installation's
// welcome comes before the converter warning and no update check runs before
// the installation step has finished.
#include <functional>

#include "app/ports.h"

namespace plumade {

struct StartUpDuties {
    std::function<void()> ensureInstalled;
    std::function<bool()> converterAvailable;
    std::function<void()> checkForUpdate;
};

// Shown in a warning box when no converter is found at start.
Text ConverterMissingWarning();

// An error in a duty is shown in the error box and ends the sequence there:
// no converter warning, no timer and no update check in that run.
void RunCreationSequence(StatusLinePort& status, MessageBoxPort& boxes, TimerPort& timer,
                         const StartUpDuties& duties);

}  // namespace plumade
