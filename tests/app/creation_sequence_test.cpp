#include "app/creation_sequence.h"

#include <gtest/gtest.h>

#include "cleanup/error.h"
#include "fake_ports.h"

namespace plumade {
namespace {

// Runs the sequence with duties that note themselves in the call log.
struct Start {
    CallLog calls;
    FakeStatusLine status;
    FakeMessageBoxes boxes{&calls};
    FakeTimer timer{calls};
    FakeProgramEnd programEnd{calls};
    bool converterPresent = true;
    bool installFails = false;
    bool installQuits = false;

    void Run() {
        RunCreationSequence(status, boxes, timer,
                            {[this] {
                                 calls.push_back("EnsureInstalled");
                                 if (installQuits) programEnd.QueueQuit();
                                 if (installFails) throw Error("Cannot copy \"a\" to \"b\": Permission denied");
                             },
                             [this] { return converterPresent; }, [this] { calls.push_back("CheckForUpdateAsync"); }});
    }
};

TEST(RunCreationSequence, ConverterPresentStartsTimerAndCheckQuietly) {
    Start start;
    start.Run();
    EXPECT_EQ(start.status.texts, std::vector<Text>{u"Ready"});
    EXPECT_EQ(start.calls, (std::vector<std::string>{"EnsureInstalled", "StartTimer", "CheckForUpdateAsync"}));
    EXPECT_TRUE(start.boxes.shown.empty());
}

TEST(RunCreationSequence, ConverterAbsentWarnsBeforeTheTimer) {
    Start start;
    start.converterPresent = false;
    start.Run();
    EXPECT_EQ(start.calls,
              (std::vector<std::string>{"EnsureInstalled", "MessageBox", "StartTimer", "CheckForUpdateAsync"}));
    ASSERT_EQ(start.boxes.shown.size(), 1u);
    EXPECT_EQ(start.boxes.shown[0].kind, BoxKind::Warning);
    EXPECT_EQ(start.boxes.shown[0].buttons, BoxButtons::Ok);
    EXPECT_EQ(start.boxes.shown[0].text, ConverterMissingWarning());
    EXPECT_EQ(start.boxes.shown[0].text.rfind(u"Pandoc was not found on this system.\r\n", 0), 0u);
}

TEST(RunCreationSequence, InstallErrorEndsTheSequenceInTheErrorBox) {
    Start start;
    start.converterPresent = false;
    start.installFails = true;
    start.Run();
    EXPECT_EQ(start.calls, (std::vector<std::string>{"EnsureInstalled", "MessageBox"}));
    ASSERT_EQ(start.boxes.shown.size(), 1u);
    EXPECT_EQ(start.boxes.shown[0].kind, BoxKind::Error);
    EXPECT_EQ(start.boxes.shown[0].text, u"Cannot copy \"a\" to \"b\": Permission denied.");
    EXPECT_EQ(start.status.texts, std::vector<Text>{u"Ready"});
}

TEST(RunCreationSequence, QuitRequestLetsTheLaterStepsRun) {
    Start start;
    start.installQuits = true;
    start.Run();
    EXPECT_EQ(start.calls, (std::vector<std::string>{"EnsureInstalled", "QueueQuit", "StartTimer",
                                                        "CheckForUpdateAsync"}));
}

}  // namespace
}  // namespace plumade
