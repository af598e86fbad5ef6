#include "export/platform/bubblewrap_launcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace plumade {
namespace {

using ::testing::Contains;
using ::testing::Not;

// The position of the words in arguments, or npos.
size_t Find(const std::vector<std::string>& arguments, const std::vector<std::string>& words) {
    const auto at = std::search(arguments.begin(), arguments.end(), words.begin(), words.end());
    return at == arguments.end() ? std::string::npos : static_cast<size_t>(at - arguments.begin());
}

TEST(BubblewrapArguments, SealTheConverterInItsFolder) {
    const Seal seal{"/run/e/plumade-1", {"/run/e/plumade-1/in.md", "/prog/reference.docx"}, false};
    const std::vector<std::string> arguments = BubblewrapArguments(seal, {"openin_any=p", "EMPTY="});
    EXPECT_EQ(arguments.front(), "--unshare-all");
    EXPECT_THAT(arguments, Not(Contains("--share-net")));
    EXPECT_NE(Find(arguments, {"--die-with-parent"}), std::string::npos);
    EXPECT_NE(Find(arguments, {"--ro-bind", "/usr", "/usr"}), std::string::npos);
    EXPECT_NE(Find(arguments, {"--tmpfs", "/tmp"}), std::string::npos);
    // The folder is writable, the Markdown inside it is bound read-only over it.
    const size_t folder = Find(arguments, {"--bind", seal.exportFolder, seal.exportFolder});
    const size_t markdown = Find(arguments, {"--ro-bind", seal.readOnlyFiles[0], seal.readOnlyFiles[0]});
    ASSERT_NE(folder, std::string::npos);
    ASSERT_NE(markdown, std::string::npos);
    EXPECT_LT(folder, markdown);
    EXPECT_NE(Find(arguments, {"--ro-bind", "/prog/reference.docx", "/prog/reference.docx"}), std::string::npos);
    EXPECT_NE(Find(arguments, {"--chdir", seal.exportFolder}), std::string::npos);
    // Nothing of our environment goes in but what is set here.
    const size_t cleared = Find(arguments, {"--clearenv"});
    ASSERT_NE(cleared, std::string::npos);
    EXPECT_GT(Find(arguments, {"--setenv", "openin_any", "p"}), cleared);
    EXPECT_NE(Find(arguments, {"--setenv", "EMPTY", ""}), std::string::npos);
    EXPECT_NE(Find(arguments, {"--setenv", "HOME", "/tmp"}), std::string::npos);
}

TEST(BubblewrapArguments, NetworkOnlyWhenAllowed) {
    const std::vector<std::string> arguments = BubblewrapArguments({"/e", {}, true}, {});
    EXPECT_LT(Find(arguments, {"--unshare-all"}), Find(arguments, {"--share-net"}));
}

TEST(BubblewrapLauncher, TheConverterRunsAfterTheSeal) {
    const BubblewrapLauncher launcher("/usr/bin:/bin");
    const ProcessRequest sealed =
        launcher.Sealed({"/usr/bin/pandoc", {"in.md", "-o", "out.docx"}, "/e", {"openin_any=p"}, 1000}, {"/e", {}, false});
    EXPECT_EQ(sealed.workingFolder, "/e");
    EXPECT_TRUE(sealed.environment.empty());
    EXPECT_EQ(sealed.timeoutMs, 1000);
    const std::vector<std::string> tail{"--", "/usr/bin/pandoc", "in.md", "-o", "out.docx"};
    EXPECT_TRUE(std::equal(tail.rbegin(), tail.rend(), sealed.arguments.rbegin()));
}

TEST(BubblewrapLauncher, ReadsASandboxItCouldNotMakeOffTheRun) {
    const BubblewrapLauncher launcher("");
    EXPECT_EQ(launcher.SealingProblem(), "bubblewrap (bwrap) is not installed");
    EXPECT_EQ(launcher.SealFailure(
                  {ProcessEnd::Exited, 1, "bwrap: Creating new namespace failed: Operation not permitted\n"}),
              "bubblewrap cannot make a sandbox here (bwrap: Creating new namespace failed: Operation not permitted)");
    EXPECT_EQ(launcher.SealFailure({ProcessEnd::NotStarted, 0, ""}), "bubblewrap (bwrap) cannot be started");
    // The converter's own failures are its own.
    EXPECT_EQ(launcher.SealFailure({ProcessEnd::Exited, 1, "pandoc: bwrap: no such file\n"}), "");
    EXPECT_EQ(launcher.SealFailure({ProcessEnd::Exited, 0, ""}), "");
}

}  // namespace
}  // namespace plumade
