#pragma once
// Starting a program as a child process, and collecting it once it has ended.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace plumade {

struct ChildStart {
    std::string program;                        // path of the program file; PATH is not searched
    std::vector<std::string> arguments;         // each reaches the program as one argument
    std::vector<std::string> environment = {};  // "NAME=value" entries set on top of ours
    bool inheritEnvironment = true;             // false: environment is the child's whole environment
    std::string workingFolder = {};             // empty: ours
    bool quiet = false;                         // standard input, output and error on /dev/null; else ours
    int errorOutput = -1;                       // when set, standard error goes to this descriptor
    // Become 3, 4, … in the child, in order; each must be numbered above
    // 2 + their count, so that none is overwritten before it is moved.
    std::vector<int> descriptors = {};
};

// Starts the program in a session of its own (no terminal it could type into,
// and a group that one signal ends with everything it started), with default
// signal handling and no signal blocked, whatever ours are, and with none of
// our descriptors open but the standard ones and those it is given. The
// child's process id; none when it could not be started (no program file, no
// folder, no permission).
std::optional<pid_t> StartChild(const ChildStart& start);

// Blocks until the child has ended and reaps it, through signals.
void ReapChild(pid_t pid);

}  // namespace plumade
