#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <optional>

#include "export/platform/process.h"
#include "platform/child_process.h"
#include "platform/descriptor.h"

namespace plumade {

namespace {

using Clock = std::chrono::steady_clock;

// Only the end of the error output is shown, so only the end is kept; enough
// of it that the PDF engine's report of missing characters is read whole for
// any usual answer.
constexpr size_t kKeptErrorBytes = 1024 * 1024;

volatile sig_atomic_t interrupted = 0;
// Written by InterruptConverter to wake a waiting run at once; made before
// main, as a signal handler cannot make it.
const int interruptWake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);

// Called from signal handlers, so it leaves errno as it found it.
void WakeWaitingRuns() {
    const int savedErrno = errno;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t ignored = write(interruptWake, &one, sizeof one);
    errno = savedErrno;
}

void DrainWakes() {
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t ignored = read(interruptWake, &count, sizeof count);
}

// A descriptor that becomes readable when the child ends (Linux 5.3 on).
int ChildEndDescriptor(pid_t pid) { return static_cast<int>(syscall(SYS_pidfd_open, pid, 0)); }

// Anonymous files holding the data, each read from its start; numbered
// above firstFree, so moving them onto 3, 4, … never overwrites one another.
std::vector<Descriptor> DataFiles(const std::vector<std::string>& data, int firstFree) {
    std::vector<Descriptor> files;
    for (const std::string& bytes : data) {
        const Descriptor made(memfd_create("plumade-data", MFD_CLOEXEC));
        if (made.get() < 0 || WriteAll(made.get(), bytes) || lseek(made.get(), 0, SEEK_SET) != 0) return {};
        files.emplace_back(fcntl(made.get(), F_DUPFD_CLOEXEC, firstFree));
        if (files.back().get() < 0) return {};
    }
    return files;
}

// Collects the child's standard error, keeping its end.
class ErrorOutput {
public:
    explicit ErrorOutput(int readEnd) : fd_(readEnd) { fcntl(readEnd, F_SETFL, O_NONBLOCK); }

    int fd() const { return fd_.get(); }
    bool open() const { return open_; }

    void ReadAvailable() {
        char buffer[4096];
        for (;;) {
            const ssize_t n = read(fd_.get(), buffer, sizeof buffer);
            if (n > 0) {
                kept_.append(buffer, static_cast<size_t>(n));
                // Cut only after twice the size, so endless output costs no more than reading it.
                if (kept_.size() > 2 * kKeptErrorBytes) kept_.erase(0, kept_.size() - kKeptErrorBytes);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n == 0) open_ = false;
            return;  // end of output, or nothing more for now
        }
    }

    std::string text() const {
        return kept_.size() > kKeptErrorBytes ? kept_.substr(kept_.size() - kKeptErrorBytes) : kept_;
    }

private:
    Descriptor fd_;
    bool open_ = true;
    std::string kept_;
};

int ExitCodeOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return -WTERMSIG(status);
}

// True once the child has ended; then status holds how.
bool HasEnded(pid_t pid, int& status) {
    pid_t result;
    do {
        result = waitpid(pid, &status, WNOHANG);
    } while (result < 0 && errno == EINTR);
    return result == pid;
}

void EndGroupAndReap(pid_t pid) {
    kill(-pid, SIGKILL);
    ReapChild(pid);
}

bool EndedEarly(const RunCancellation* cancellation) {
    return interrupted || (cancellation != nullptr && cancellation->Cancelled());
}

// Sleeps until the child ends, it writes to standard error, the interruption
// or the run's cancellation comes or waitMs have passed; then reads what it wrote.
void WaitForEvent(const Descriptor& childEnd, ErrorOutput& errors, const RunCancellation* cancellation, int waitMs) {
    enum { kChildEnd, kErrors, kWake, kCancel };
    pollfd events[] = {{childEnd.get(), POLLIN, 0},
                       {errors.open() ? errors.fd() : -1, POLLIN, 0},
                       {interruptWake, POLLIN, 0},
                       {cancellation != nullptr ? cancellation->WakeDescriptor() : -1, POLLIN, 0}};
    if (poll(events, 4, waitMs) <= 0) return;
    if (events[kErrors].revents != 0) errors.ReadAvailable();
    // A wake left over from an interruption that has been undone.
    if (events[kWake].revents != 0 && !interrupted) DrainWakes();
}

}  // namespace

RunCancellation::RunCancellation() : wake_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

RunCancellation::~RunCancellation() {
    if (wake_ >= 0) close(wake_);
}

void RunCancellation::Cancel() {
    cancelled_ = true;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t ignored = write(wake_, &one, sizeof one);
}

void InterruptConverter() {
    interrupted = 1;
    WakeWaitingRuns();
}

void ResumeConverter() {
    interrupted = 0;
    DrainWakes();
}

ProcessResult RunHiddenProcess(const ProcessRequest& request, const RunCancellation* cancellation) {
    if (EndedEarly(cancellation)) return {ProcessEnd::Interrupted, 0, {}};
    int errorPipe[2];
    if (pipe2(errorPipe, O_CLOEXEC) != 0) return {};

    const int firstFreeDescriptor = STDERR_FILENO + 1 + static_cast<int>(request.descriptorData.size());
    const std::vector<Descriptor> dataFiles = DataFiles(request.descriptorData, firstFreeDescriptor);
    std::optional<pid_t> started;
    if (dataFiles.size() == request.descriptorData.size()) {
        ChildStart start{request.program, request.arguments, request.environment, request.inheritEnvironment,
                         request.workingFolder};
        start.quiet = true;
        start.errorOutput = errorPipe[1];
        for (const Descriptor& file : dataFiles) start.descriptors.push_back(file.get());
        started = StartChild(start);
    }
    close(errorPipe[1]);
    ErrorOutput errors(errorPipe[0]);
    if (!started) return {};
    const pid_t pid = *started;
    const Descriptor childEnd(ChildEndDescriptor(pid));
    if (childEnd.get() < 0) {
        // Without a way to wait for it, the program is not left running.
        EndGroupAndReap(pid);
        return {};
    }

    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(request.timeoutMs);
    int status = 0;
    while (!HasEnded(pid, status)) {
        if (EndedEarly(cancellation)) {
            EndGroupAndReap(pid);
            return {ProcessEnd::Interrupted, 0, {}};
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            EndGroupAndReap(pid);
            errors.ReadAvailable();
            return {ProcessEnd::TimedOut, 0, errors.text()};
        }
        WaitForEvent(childEnd, errors, cancellation, static_cast<int>(left.count()));
    }
    errors.ReadAvailable();
    return {ProcessEnd::Exited, ExitCodeOf(status), errors.text()};
}

}  // namespace plumade
