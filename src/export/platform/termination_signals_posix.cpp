/*
 * Records which termination signal arrived and interrupts the running converter from inside the
 * handler. EndBySignal later restores the default action and raises the signal, so the process
 * ends by it.
 */
#include "export/platform/termination_signals.h"

#include <signal.h>
#include <unistd.h>

#include "export/platform/process.h"

namespace plumade {

namespace {

volatile sig_atomic_t received = 0;

void OnTerminationSignal(int signal) {
    received = signal;
    InterruptConverter();
}

}  // namespace

void InterruptConverterOnTerminationSignals() {
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

int ReceivedTerminationSignal() { return received; }

void EndBySignal(int signal) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    raise(signal);
    // Reached only if the raised signal did not end the process; 128 plus the signal is the
    // shell's code for such an end.
    _exit(128 + signal);
}

}  // namespace plumade
