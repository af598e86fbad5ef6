#pragma once
// The signals that end a command-line program (SIGINT, SIGTERM, SIGHUP) end
// its converter first, so the export can remove its folder before the program
// itself ends by the same signal.

namespace plumade {

// From now on, such a signal interrupts the converter (InterruptConverter).
void InterruptConverterOnTerminationSignals();

// The signal that arrived, 0 when none did.
int ReceivedTerminationSignal();

// Ends the process by that signal with its default action.
[[noreturn]] void EndBySignal(int signal);

}  // namespace plumade
