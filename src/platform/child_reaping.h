#pragma once
// Collecting a child process once it has ended.
#include <sys/types.h>

namespace plumade {

// Blocks until the child `pid` has ended and reaps it, through signals.
void ReapChild(pid_t pid);

}  // namespace plumade
