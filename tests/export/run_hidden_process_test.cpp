/*
 * Checks RunHiddenProcess. It starts a program with its arguments, working folder, extra
 * environment entries and a time limit in milliseconds, and returns a ProcessResult: how the run
 * ended, the exit code and the tail of standard error. The fake programs are shell scripts that
 * the fixture writes into a ScratchFolder. Tests time the runs and look in /proc for child
 * processes left behind. InterruptConverter and ResumeConverter act on state shared by later runs,
 * so the interrupting fixture resumes in its destructor. A RunCancellation passed to one run
 * affects only that run.
 */
#include "export/platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "scratch_folder.h"
#include "text/error.h"

namespace plumade {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Clock = std::chrono::steady_clock;

// Ended, or a zombie waiting for a parent that doesn't reap.
bool ProcessIsGone(pid_t pid) {
    // kill with signal 0 only tests existence, and ESRCH means the pid is gone. A zombie still
    // answers kill, so /proc is consulted next.
    if (kill(pid, 0) != 0 && errno == ESRCH) return true;
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    // The state letter comes two characters after the command name's closing parenthesis. For "123
    // (sh) Z 1 ..." it is 'Z'. rfind is used because the name itself may hold ')'.
    const size_t close = stat.rfind(')');
    return close != std::string::npos && stat.compare(close + 2, 1, "Z") == 0;
}

bool GoneWithin(pid_t pid, std::chrono::milliseconds limit) {
    // Polls every 10 ms. The limit is checked only while the process is still there, so a process
    // gone at the last poll still counts as gone.
    const Clock::time_point until = Clock::now() + limit;
    while (!ProcessIsGone(pid)) {
        if (Clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

class RunHiddenProcessTest : public ::testing::Test {
protected:
    ProcessResult Run(const std::string& script, std::vector<std::string> arguments = {},
                      int timeoutMs = 5000) {
        // An empty folder string and {} mean no working folder and no extra environment. The
        // script at scratch/fake is rewritten on every call.
        return RunHiddenProcess(
            {WriteScript(scratch / "fake", script), std::move(arguments), "", {}, timeoutMs});
    }

    ScratchFolder scratch;
};

TEST_F(RunHiddenProcessTest, GivesBackTheExitCodeAndTheEndOfTheErrorOutput) {
    // Both lines come back, in order, with their newlines.
    const ProcessResult result = Run("echo 'first line' >&2\necho 'why it failed' >&2\nexit 3\n");
    EXPECT_EQ(result.end, ProcessEnd::Exited);
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.errorOutput, "first line\nwhy it failed\n");
    EXPECT_EQ(Run("exit 0\n").exitCode, 0);
}

TEST_F(RunHiddenProcessTest, DeathBySignalIsANegativeCodeNotSuccess) {
    // A shell that signals itself ends by that signal. The code is reported as minus the signal
    // number, -15 for TERM and -9 for KILL, so it is never mistaken for success.
    EXPECT_EQ(Run("kill -TERM $$\n").exitCode, -SIGTERM);
    EXPECT_EQ(Run("kill -KILL $$\n").exitCode, -SIGKILL);
}

TEST_F(RunHiddenProcessTest, KeepsOnlyTheEndOfALongErrorOutput) {
    // About 2.7 MB: more than a pipe holds, so it must be read while running,
    // and more than the megabyte that is kept.
    const ProcessResult result = Run("seq 0 399999 >&2\n");
    EXPECT_EQ(result.exitCode, 0);
    // seq writes 2,688,890 bytes here. Exactly 1,048,576 of them are kept, taken from the end, so
    // the last lines are whole and the first are cut.
    EXPECT_EQ(result.errorOutput.size(), 1024u * 1024u);
    EXPECT_THAT(result.errorOutput, ::testing::EndsWith("399998\n399999\n"));
}

TEST_F(RunHiddenProcessTest, EachArgumentArrivesWhole) {
    const std::vector<std::string> arguments{
        "-o", "--standalone", "a \"quoted\" name with spaces", "'single' $HOME `x` ; | &", "Ünïcødé ✅", ""};
    // The script writes each argument it receives followed by a NUL. Spaces, quotes, shell
    // characters, non-ASCII text and the empty last argument can then be compared one by one.
    Run("printf '%s\\0' \"$@\" > \"" + (scratch / "args") + "\"\n", arguments);
    EXPECT_EQ(SplitAtNul(ReadFile(scratch / "args")), arguments);
}

TEST_F(RunHiddenProcessTest, TheChildGetsNothingButWhatItIsGiven) {
    // Descriptor 57 lacks close-on-exec, so only the run's own descriptor handling can keep it
    // from the child.
    const int leaked = dup2(open("/dev/null", O_RDONLY), 57);  // no close-on-exec
    std::filesystem::create_directory(scratch / "work");
    const std::string program = WriteScript(scratch / "fake",
                                            "pwd >&2\n"
                                            "readlink /proc/$$/fd/0 >&2\n"
                                            "echo \"[$openin_any]\" >&2\n"
                                            "exec ls /proc/self/fd >&2\n");
    const ProcessResult result = RunHiddenProcess({program, {}, scratch / "work", {"openin_any=p"}, 5000});
    // Closed once the run is over so it cannot reach later tests.
    close(leaked);
    // ls sees its standard descriptors and the folder it reads, nothing inherited.
    EXPECT_EQ(result.errorOutput, (scratch / "work") + "\n/dev/null\n[p]\n0\n1\n2\n3\n");
}

TEST_F(RunHiddenProcessTest, NotStartedWhenTheProgramOrTheFolderIsMissing) {
    // A missing program, a missing working folder and a file without execute permission each end
    // as NotStarted, not as an exit code.
    EXPECT_EQ(RunHiddenProcess({scratch / "missing", {}, "", {}, 5000}).end, ProcessEnd::NotStarted);
    const std::string program = WriteScript(scratch / "fake", "exit 0\n");
    EXPECT_EQ(RunHiddenProcess({program, {}, scratch / "no-such-folder", {}, 5000}).end, ProcessEnd::NotStarted);
    // WriteFile, unlike WriteScript, leaves the file without execute permission, which this case
    // relies on.
    WriteFile(scratch / "not-executable", "exit 0\n");
    EXPECT_EQ(RunHiddenProcess({scratch / "not-executable", {}, "", {}, 5000}).end, ProcessEnd::NotStarted);
}

TEST_F(RunHiddenProcessTest, ATimeOutEndsTheProgramAndEverythingItStarted) {
    const std::string childPid = scratch / "child.pid";
    // The script starts sleep 30 in the background, records its pid, writes a line and waits.
    // Without the 300 ms limit it would run for 30 s.
    const std::string program = WriteScript(scratch / "fake",
                                            "sleep 30 &\n"
                                            "echo $! > \"" +
                                                childPid +
                                                "\"\n"
                                                "echo 'still converting' >&2\n"
                                                "wait\n");
    const Clock::time_point start = Clock::now();
    const ProcessResult result = RunHiddenProcess({program, {}, "", {}, 300});
    // Output written before the time-out is still returned.
    EXPECT_EQ(result.end, ProcessEnd::TimedOut);
    EXPECT_EQ(result.errorOutput, "still converting\n");
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
    const pid_t child = std::stoi(ReadFile(childPid));
    // The backgrounded sleep, started by the script and not by the test, must also be gone within
    // 2 s.
    EXPECT_TRUE(GoneWithin(child, std::chrono::seconds(2))) << "child " << child << " still runs";
}

// The waits below are all far shorter than the programs' own sleeps, so a
// run that returns within them was woken by the event, not by a time limit.
constexpr long long kPromptMs = 5000;

long long MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

TEST_F(RunHiddenProcessTest, AnEndIsSeenAtOnceThoughAProgramItStartedKeepsTheErrorOutputOpen) {
    const std::string childPid = scratch / "child.pid";
    const Clock::time_point start = Clock::now();
    // The backgrounded sleep inherits standard error and holds it open for 30 s. The run must
    // still return at the script's exit with code 2, well inside its 60 s limit.
    const ProcessResult result = Run("sleep 30 &\necho $! > \"" + childPid + "\"\necho 'done' >&2\nexit 2\n",
                                     {}, 60000);
    EXPECT_LT(MillisecondsSince(start), kPromptMs);
    EXPECT_EQ(result.end, ProcessEnd::Exited);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.errorOutput, "done\n");
    // The test kills the leftover sleep itself so it does not outlive the test.
    kill(std::stoi(ReadFile(childPid)), SIGKILL);
}

TEST_F(RunHiddenProcessTest, AProgramThatClosesItsErrorOutputIsWaitedForToItsEnd) {
    // Closing standard error early must not end the wait: the exit code 4 comes after the 0.3 s
    // sleep.
    const ProcessResult result = Run("echo 'before' >&2\nexec 2>&-\nsleep 0.3\nexit 4\n");
    EXPECT_EQ(result.end, ProcessEnd::Exited);
    EXPECT_EQ(result.exitCode, 4);
    EXPECT_EQ(result.errorOutput, "before\n");
}

class InterruptedRunTest : public RunHiddenProcessTest {
protected:
    // InterruptConverter leaves state that later runs see, so every test of this fixture resumes
    // on the way out, even when an expectation fails.
    ~InterruptedRunTest() override { ResumeConverter(); }
};

TEST_F(InterruptedRunTest, AnInterruptionEndsTheWaitingRunAndEverythingItStarted) {
    const std::string childPid = scratch / "child.pid";
    const std::string program =
        WriteScript(scratch / "fake", "sleep 30 &\necho $! > \"" + childPid + "\"\nwait\n");
    // The helper waits up to 500 × 10 ms = 5 s for the pid file, then interrupts while the script
    // sits in wait.
    std::thread interrupter([&] {
        // Once the program runs, or after a while should it never run.
        for (int i = 0; i < 500 && ReadFile(childPid).empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        InterruptConverter();
    });
    const Clock::time_point start = Clock::now();
    // Without the interruption this run would last the full 30 s sleep.
    const ProcessResult result = RunHiddenProcess({program, {}, "", {}, 60000});
    interrupter.join();
    EXPECT_LT(MillisecondsSince(start), kPromptMs);
    EXPECT_EQ(result.end, ProcessEnd::Interrupted);
    const pid_t child = std::stoi(ReadFile(childPid));
    EXPECT_TRUE(GoneWithin(child, std::chrono::seconds(2))) << "child " << child << " still runs";
}

TEST_F(InterruptedRunTest, LaterRunsStartNothingUntilResumed) {
    const std::string marker = scratch / "started";
    const std::string program = WriteScript(scratch / "fake", "touch \"" + marker + "\"\nexit 5\n");
    // An interruption made with no run in progress still holds for later runs. Both return
    // Interrupted, and the missing marker shows the script never started.
    InterruptConverter();
    EXPECT_EQ(RunHiddenProcess({program, {}, "", {}, 5000}).end, ProcessEnd::Interrupted);
    EXPECT_EQ(RunHiddenProcess({program, {}, "", {}, 5000}).end, ProcessEnd::Interrupted);
    EXPECT_FALSE(std::filesystem::exists(marker));
    // After resuming, the same program runs and exits with 5.
    ResumeConverter();
    const ProcessResult result = RunHiddenProcess({program, {}, "", {}, 5000});
    EXPECT_EQ(result.end, ProcessEnd::Exited);
    EXPECT_EQ(result.exitCode, 5);
    EXPECT_TRUE(std::filesystem::exists(marker));
}

// A cancelled run ends alone: a run beside it, and every later run, go on.
TEST(RunCancellationTest, CancellingARunEndsItAndLeavesTheOthersAlone) {
    const ScratchFolder scratch;
    const std::string program = WriteScript(scratch / "fake", "sleep 30\n");
    const std::string quick = WriteScript(scratch / "quick", "sleep 1\nexit 4\n");
    auto cancellation = std::make_unique<RunCancellation>();
    ProcessResult beside;
    // A concurrent run without any cancellation. It must end normally after its 1 s sleep with
    // exit 4.
    std::thread other([&] { beside = RunHiddenProcess({quick, {}, "", {}, 5000}); });
    std::thread canceller([&] {
        // Cancels after 200 ms, while both runs are under way.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        cancellation->Cancel();
    });
    const Clock::time_point start = Clock::now();
    const ProcessResult result = RunHiddenProcess({program, {}, "", {}, 60000}, cancellation.get());
    canceller.join();
    other.join();
    EXPECT_LT(MillisecondsSince(start), kPromptMs);
    EXPECT_EQ(result.end, ProcessEnd::Interrupted);
    EXPECT_EQ(beside.end, ProcessEnd::Exited);
    EXPECT_EQ(beside.exitCode, 4);
    // Once cancelled, the same cancellation starts nothing more.
    EXPECT_EQ(RunHiddenProcess({quick, {}, "", {}, 5000}, cancellation.get()).end, ProcessEnd::Interrupted);
}

}  // namespace
}  // namespace plumade
