/*
 * Starts real children through StartChild and checks, from inside them, what they began with:
 * their own session, only the descriptors given and /dev/null as input, default signal
 * dispositions with nothing blocked, and no child when the program file is missing or not
 * executable. Each child writes what it sees to a scratch file, read after ReapChild.
 */
#include "platform/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/descriptor.h"
#include "scratch_folder.h"

namespace plumade {
namespace {

// A descriptor at `at` or above, reading a file of these bytes.
Descriptor FileAt(const std::string& path, const std::string& bytes, int at) {
    WriteFile(path, bytes);
    const Descriptor opened(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    // F_DUPFD_CLOEXEC takes the lowest free number at or above `at` and sets close-on-exec, so the
    // child gets the descriptor only if StartChild passes it on.
    return Descriptor(fcntl(opened.get(), F_DUPFD_CLOEXEC, at));
}

TEST(StartChildTest, ItsOwnSessionAndOnlyTheDescriptorsItIsGiven) {
    ScratchFolder scratch;
    const std::string report = scratch / "report";
    // Field 6 of /proc/<pid>/stat is the session id, which equals the pid only for a session
    // leader; the two given descriptors must arrive as 3 and 4, in their order.
    const std::string program = WriteScript(scratch / "child",
                                            "{ cat <&3; cat <&4\n"
                                            "  [ \"$(cut -d' ' -f6 /proc/$$/stat)\" = $$ ] && echo 'own session'\n"
                                            "  [ -e /proc/$$/fd/57 ] && echo 'inherited 57'\n"
                                            "  readlink /proc/$$/fd/0\n"
                                            "} > '" + report + "'\n");
    const Descriptor first = FileAt(scratch / "first", "first\n", 60);
    const Descriptor second = FileAt(scratch / "second", "second\n", 61);
    // Without close-on-exec and still open during the start, 57 stays out of the child only if
    // StartChild closes what it wasn't given.
    const int leaked = dup2(open("/dev/null", O_RDONLY), 57);  // no close-on-exec
    ChildStart start{program, {}};
    start.quiet = true;
    start.descriptors = {first.get(), second.get()};
    const std::optional<pid_t> child = StartChild(start);
    close(leaked);
    ASSERT_TRUE(child.has_value());
    ReapChild(*child);
    EXPECT_EQ(ReadFile(report), "first\nsecond\nown session\n/dev/null\n");
}

// Whether the mask of this name in /proc's status lines holds the signal.
bool MaskHolds(const std::string& status, const std::string& mask, int signal) {
    const size_t at = status.find(mask + ":\t");
    if (at == std::string::npos) return false;
    // Status shows each mask as 16 hex digits with signal s at bit s-1: SIGINT, 2, is bit 1, value
    // 0x2.
    return (std::stoull(status.substr(at + mask.size() + 2, 16), nullptr, 16) >> (signal - 1) & 1) != 0;
}

TEST(StartChildTest, SignalsStartAtTheirDefaultsWhateverOursAre) {
    ScratchFolder scratch;
    const Descriptor report(open((scratch / "status").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    struct sigaction ignore {};
    struct sigaction before {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGINT, &ignore, &before);
    sigset_t blocked;
    sigset_t mask;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    // SIGINT is ignored and SIGUSR1 blocked only for the start, and both are restored right after
    // it, so the child would inherit them unless StartChild resets them.
    pthread_sigmask(SIG_BLOCK, &blocked, &mask);

    // sed, as a shell would clear the mask itself; it copies its own status to its error output.
    ChildStart start{"/bin/sed", {"-n", "w /dev/stderr", "/proc/self/status"}};
    start.errorOutput = report.get();
    const std::optional<pid_t> child = StartChild(start);

    pthread_sigmask(SIG_SETMASK, &mask, nullptr);
    sigaction(SIGINT, &before, nullptr);
    ASSERT_TRUE(child.has_value());
    ReapChild(*child);
    const std::string status = ReadFile(scratch / "status");
    // MaskHolds returns false for a missing line, which would let both checks below pass for
    // nothing.
    ASSERT_NE(status.find("SigBlk:\t"), std::string::npos) << status;
    EXPECT_FALSE(MaskHolds(status, "SigBlk", SIGUSR1));
    EXPECT_FALSE(MaskHolds(status, "SigIgn", SIGINT));
}

TEST(StartChildTest, NoChildWithoutAProgramFile) {
    ScratchFolder scratch;
    EXPECT_EQ(StartChild({scratch / "missing", {}}), std::nullopt);
    WriteFile(scratch / "not-executable", "exit 0\n");
    EXPECT_EQ(StartChild({scratch / "not-executable", {}}), std::nullopt);
}

}  // namespace
}  // namespace plumade
