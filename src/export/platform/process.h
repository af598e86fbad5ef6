#pragma once
// Running a program hidden: no shell, no window, no inherited descriptors,
// under a time limit.
#include <atomic>
#include <string>
#include <vector>

namespace plumade {

inline constexpr int kConverterTimeLimitMs = 60000;

// Ends one run early, from any thread: the run ends its program and reports
// Interrupted, while every other run goes on.
class RunCancellation {
public:
    RunCancellation();
    ~RunCancellation();
    RunCancellation(const RunCancellation&) = delete;
    RunCancellation& operator=(const RunCancellation&) = delete;

    void Cancel();
    bool Cancelled() const { return cancelled_; }
    // Readable once Cancel has been called.
    int WakeDescriptor() const { return wake_; }

private:
    std::atomic<bool> cancelled_{false};
    int wake_;
};

struct ProcessRequest {
    std::string program;                   // path of the program file
    std::vector<std::string> arguments;    // each reaches the program as one argument
    std::string workingFolder;             // empty: the current folder
    std::vector<std::string> environment;  // "NAME=value" entries set on top of ours
    int timeoutMs = kConverterTimeLimitMs;
    bool inheritEnvironment = true;         // false: environment is the program's whole environment
    std::vector<std::string> descriptorData = {};  // each readable by the program at descriptors 3, 4, … in order
};

// How a run ended; every end is reported in the result, none is thrown.
enum class ProcessEnd {
    NotStarted,   // no program file, no folder, no permission
    Exited,       // on its own or by a signal; see exitCode
    TimedOut,     // the time limit ran out
    Interrupted,  // InterruptConverter was called, or the run was cancelled
};

struct ProcessResult {
    ProcessEnd end = ProcessEnd::NotStarted;
    // A normal exit gives its code; a death by signal N gives -N, never 0.
    int exitCode = 0;
    std::string errorOutput;  // the end of what it wrote to standard error
};

// Waits for the program. When the time runs out, after InterruptConverter, or
// once the cancellation (when given) is cancelled, it ends the program and
// everything it started and reaps it.
ProcessResult RunHiddenProcess(const ProcessRequest& request, const RunCancellation* cancellation = nullptr);

// Safe inside a signal handler: the running RunHiddenProcess, and every later
// one, ends its program at once.
void InterruptConverter();
// Undoes InterruptConverter, so the next run goes ahead: a window interrupts
// one export at a time, where a signal ends the whole program.
void ResumeConverter();

}  // namespace plumade
