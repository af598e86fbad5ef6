/*
 * Checks the order in which RunCreationSequence calls its duties. The box, timer and program-end
 * fakes and the install and update lambdas all append to one CallLog, so a single comparison shows
 * their order. Each test builds a Start, sets its flags, calls Run once, and then checks the log,
 * the status texts and the shown boxes. The tests show that an install error ends the sequence at
 * its error box, while a queued quit lets the later steps run.
 */
#include "app/creation_sequence.h"

#include <gtest/gtest.h>

#include "fake_ports.h"
#include "text/error.h"

namespace plumade {
namespace {

// Runs the sequence with duties that note themselves in the call log.
struct Start {
    // Shared by every duty, so the tests can compare one log rather than piece order together from
    // several records.
    CallLog calls;
    FakeStatusLine status;
    FakeMessageBoxes boxes{&calls};
    FakeTimer timer{calls};
    FakeProgramEnd programEnd{calls};
    // The lambdas read these flags when they are called, so a test must set them before Run.
    bool converterPresent = true;
    bool installFails = false;
    bool installQuits = false;

    void Run() {
        // The braced list supplies the install step, the converter check and the update check. The
        // install lambda queues a quit before it may throw, so both can be set in one run.
        RunCreationSequence(status, boxes, timer,
                            {[this] {
                                 calls.push_back("EnsureInstalled");
                                 if (installQuits) programEnd.QueueQuit();
                                 // The message has no full stop; the error box adds one, as the
                                 // expected text in the install-error test shows.
                                 if (installFails) throw Error("Cannot copy \"a\" to \"b\": Permission denied");
                             },
                             [this] { return converterPresent; }, [this] { calls.push_back("CheckForUpdateAsync"); }});
    }
};

TEST(RunCreationSequence, ConverterPresentStartsTimerAndCheckQuietly) {
    Start start;
    start.Run();
    EXPECT_EQ(start.status.texts, std::vector<Text>{u"Ready"});
    // The timer starts only after installing, and the update check comes last; with the converter
    // present no box is shown.
    EXPECT_EQ(start.calls, (std::vector<std::string>{"EnsureInstalled", "StartTimer", "CheckForUpdateAsync"}));
    EXPECT_TRUE(start.boxes.shown.empty());
}

TEST(RunCreationSequence, ConverterAbsentWarnsBeforeTheTimer) {
    Start start;
    start.converterPresent = false;
    start.Run();
    // The warning box comes before StartTimer, so the timer is not running while the warning is
    // up.
    EXPECT_EQ(start.calls,
              (std::vector<std::string>{"EnsureInstalled", "MessageBox", "StartTimer", "CheckForUpdateAsync"}));
    EXPECT_THAT(start.boxes.shown, OnlyBox(BoxKind::Warning, ConverterMissingWarning()));
    EXPECT_THAT(ConverterMissingWarning(), BeginsWith(u"Pandoc was not found on this system.\r\n"));
}

TEST(RunCreationSequence, InstallErrorEndsTheSequenceInTheErrorBox) {
    Start start;
    start.converterPresent = false;
    start.installFails = true;
    start.Run();
    // The converter is also absent here, but the install error comes first. The single box is the
    // error box rather than the warning, and neither the timer nor the update check runs.
    EXPECT_EQ(start.calls, (std::vector<std::string>{"EnsureInstalled", "MessageBox"}));
    EXPECT_THAT(start.boxes.shown, OnlyBox(BoxKind::Error, u"Cannot copy \"a\" to \"b\": Permission denied."));
    // The error leaves the status text as it was: still just "Ready".
    EXPECT_EQ(start.status.texts, std::vector<Text>{u"Ready"});
}

TEST(RunCreationSequence, QuitRequestLetsTheLaterStepsRun) {
    Start start;
    start.installQuits = true;
    start.Run();
    // A quit queued during installing does not cut the sequence short; the timer and update check
    // still follow it.
    EXPECT_EQ(start.calls, (std::vector<std::string>{"EnsureInstalled", "QueueQuit", "StartTimer",
                                                        "CheckForUpdateAsync"}));
}

}  // namespace
}  // namespace plumade
