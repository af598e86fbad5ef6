/*
 * Starts a program with posix_spawn and collects it afterwards. StartChild keeps the argument and
 * environment strings in vectors and builds null-ended pointer arrays over them, which must stay
 * valid until the spawn returns. SpawnSetup turns the ChildStart options into file actions and
 * attributes, and releases them when the call ends. ChildEnvironment merges the given entries into
 * ours. ReapChild then waits for the child to end.
 */
#include "platform/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

extern char** environ;

namespace plumade {

namespace {

// The text before the first '='. An entry with no '=' is its own name, since find gives npos and
// substr then takes everything.
std::string NameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

// Our environment with the entries given replacing those of the same name,
// or the entries given alone.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& overrides, bool inherit) {
    std::vector<std::string> result;
    // With inherit false the loop starts at null and never runs, so only the given entries remain.
    for (char** entry = inherit ? environ : nullptr; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string name = NameOf(*entry);
        // An inherited entry is dropped when any given entry has its name; inheriting PATH=/bin
        // and giving PATH=/opt passes only PATH=/opt.
        const bool replaced = std::any_of(overrides.begin(), overrides.end(),
                                          [&](const std::string& o) { return NameOf(o) == name; });
        if (!replaced) result.emplace_back(*entry);
    }
    // Given entries keep their order and come after the inherited ones; two with the same name are
    // both passed on.
    result.insert(result.end(), overrides.begin(), overrides.end());
    return result;
}

// Each pointer points into its string's own buffer, so the strings must outlive the pointers and
// stay unchanged; the final null ends the array as posix_spawn expects.
std::vector<char*> PointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// The pieces posix_spawn needs, released together.
class SpawnSetup {
public:
    explicit SpawnSetup(const ChildStart& start) {
        posix_spawn_file_actions_init(&actions_);
        posix_spawnattr_init(&attributes_);
        if (start.quiet) {
            posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
            posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
            // When errorOutput is set, standard error is left for the dup2 below rather than
            // /dev/null.
            if (start.errorOutput < 0) {
                posix_spawn_file_actions_addopen(&actions_, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
            }
        }
        if (start.errorOutput >= 0) posix_spawn_file_actions_adddup2(&actions_, start.errorOutput, STDERR_FILENO);
        int next = STDERR_FILENO + 1;
        // File actions run in the order they were added, so descriptors {7, 9} become 3 and 4.
        for (const int fd : start.descriptors) posix_spawn_file_actions_adddup2(&actions_, fd, next++);
        // Closes every descriptor from the first unused number up; with two descriptors given,
        // that is 5 and above.
        posix_spawn_file_actions_addclosefrom_np(&actions_, next);
        if (!start.workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions_, start.workingFolder.c_str());
        sigset_t all;
        sigset_t none;
        sigfillset(&all);
        sigemptyset(&none);
        // The default set and empty mask take effect only through the SETSIGDEF and SETSIGMASK
        // flags set below; SETSID gives the child a session of its own.
        posix_spawnattr_setsigdefault(&attributes_, &all);
        posix_spawnattr_setsigmask(&attributes_, &none);
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attributes_);
    }
    // A copy would destroy the same spawn objects twice.
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    const posix_spawn_file_actions_t* actions() const { return &actions_; }
    const posix_spawnattr_t* attributes() const { return &attributes_; }

private:
    posix_spawn_file_actions_t actions_{};
    posix_spawnattr_t attributes_{};
};

}  // namespace

std::optional<pid_t> StartChild(const ChildStart& start) {
    // The program path also becomes argv[0].
    std::vector<std::string> argumentStrings{start.program};
    argumentStrings.insert(argumentStrings.end(), start.arguments.begin(), start.arguments.end());
    std::vector<std::string> environmentStrings = ChildEnvironment(start.environment, start.inheritEnvironment);
    const std::vector<char*> argv = PointersTo(argumentStrings);
    const std::vector<char*> envp = PointersTo(environmentStrings);
    const SpawnSetup setup(start);
    pid_t pid = 0;
    // posix_spawn returns an error number rather than setting errno; any nonzero result gives
    // none.
    if (posix_spawn(&pid, start.program.c_str(), setup.actions(), setup.attributes(), argv.data(), envp.data()) != 0) {
        return std::nullopt;
    }
    return pid;
}

void ReapChild(pid_t pid) {
    int status = 0;
    // Retries only when a signal interrupts the wait; any other failure, such as no such child,
    // ends the loop.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace plumade
