/*
 * Waits for one child with waitpid, and waits again each time a signal interrupts it.
 */
#include "platform/child_reaping.h"

#include <sys/wait.h>

#include <cerrno>

namespace plumade {

void ReapChild(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace plumade
