/*
 * Checks how the converter is sealed in a bubblewrap sandbox. BubblewrapArguments turns a Seal
 * (export folder, files bound read-only, network switch) and an environment list into bwrap flags.
 * BubblewrapLauncher::Sealed wraps a converter request so that prlimit starts bwrap, which starts
 * the converter with paths seen from inside. SealingProblem and SealFailure tell a sandbox that
 * could not be made apart from the converter's own failures.
 */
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
    // std::search finds the words only as a contiguous run, so a flag must stand right beside its
    // values; the returned index lets tests compare the order of flags.
    const auto at = std::search(arguments.begin(), arguments.end(), words.begin(), words.end());
    return at == arguments.end() ? std::string::npos : static_cast<size_t>(at - arguments.begin());
}

TEST(BubblewrapArguments, SealTheConverterInItsFolder) {
    // The last field, false, keeps the network shut; the next test sets it true.
    const Seal seal{"/run/e/plumade-1", {"/run/e/plumade-1/in.md", "/prog/reference.docx"}, false};
    const std::vector<std::string> arguments = BubblewrapArguments(seal, {"openin_any=p", "EMPTY="});
    EXPECT_EQ(arguments.front(), "--unshare-all");
    EXPECT_THAT(arguments, Not(Contains("--share-net")));
    EXPECT_NE(Find(arguments, {"--die-with-parent"}), std::string::npos);
    EXPECT_NE(Find(arguments, {"--ro-bind", "/usr", "/usr"}), std::string::npos);
    EXPECT_NE(Find(arguments, {"--tmpfs", "/tmp"}), std::string::npos);
    // Nothing that names the machine or its users: no /proc, of /etc only what
    // the converter reads, account files of one neutral user, a fixed host name.
    EXPECT_THAT(arguments, Not(Contains("--proc")));
    EXPECT_THAT(arguments, Not(Contains("/etc")));
    EXPECT_THAT(arguments, Not(Contains("/etc/hostname")));
    EXPECT_NE(Find(arguments, {"--ro-bind-try", "/etc/fonts", "/etc/fonts"}), std::string::npos);
    EXPECT_THAT(arguments, Not(Contains("/etc/resolv.conf")));
    // The account files come from descriptors 3 and 4 as data, not from the host's files; Sealed
    // fills descriptorData with their contents.
    EXPECT_NE(Find(arguments, {"--ro-bind-data", "3", "/etc/passwd"}), std::string::npos);
    EXPECT_NE(Find(arguments, {"--ro-bind-data", "4", "/etc/group"}), std::string::npos);
    EXPECT_NE(Find(arguments, {"--hostname", "plumade"}), std::string::npos);
    // The folder is writable at a neutral path, the Markdown inside it is bound read-only over it.
    const size_t folder = Find(arguments, {"--bind", seal.exportFolder, "/export"});
    const size_t markdown = Find(arguments, {"--ro-bind", seal.readOnlyFiles[0], "/export/in.md"});
    ASSERT_NE(folder, std::string::npos);
    ASSERT_NE(markdown, std::string::npos);
    EXPECT_LT(folder, markdown);
    EXPECT_NE(Find(arguments, {"--ro-bind", "/prog/reference.docx", "/plumade/reference.docx"}), std::string::npos);
    EXPECT_NE(Find(arguments, {"--chdir", "/export"}), std::string::npos);
    // Nothing of our environment goes in but what is set here.
    const size_t cleared = Find(arguments, {"--clearenv"});
    ASSERT_NE(cleared, std::string::npos);
    // A --setenv placed before --clearenv would be wiped by it.
    EXPECT_GT(Find(arguments, {"--setenv", "openin_any", "p"}), cleared);
    EXPECT_NE(Find(arguments, {"--setenv", "EMPTY", ""}), std::string::npos);
    EXPECT_NE(Find(arguments, {"--setenv", "HOME", "/tmp"}), std::string::npos);
}

TEST(BubblewrapArguments, NetworkOnlyWhenAllowed) {
    const std::vector<std::string> arguments = BubblewrapArguments({"/e", {}, true}, {});
    // --share-net only takes effect when it follows --unshare-all, giving back the one namespace
    // it names.
    EXPECT_LT(Find(arguments, {"--unshare-all"}), Find(arguments, {"--share-net"}));
    EXPECT_NE(Find(arguments, {"--ro-bind-try", "/etc/resolv.conf", "/etc/resolv.conf"}), std::string::npos);
}

TEST(BubblewrapLauncher, TheConverterRunsAfterTheSealUnderTheMemoryLimitWithInsidePaths) {
    const BubblewrapLauncher launcher("/usr/bin:/bin");
    const ProcessRequest sealed = launcher.Sealed(
        {"/usr/bin/pandoc", {"/e/in.md", "-o", "/e/out.docx", "--reference-doc=/prog/reference.docx", "-s"}, "/e",
         {"openin_any=p"}, 1000},
        {"/e", {"/e/in.md", "/prog/reference.docx"}, false});
    EXPECT_EQ(sealed.workingFolder, "/e");
    EXPECT_EQ(sealed.timeoutMs, 1000);
    // bubblewrap itself starts with no environment of ours.
    EXPECT_TRUE(sealed.environment.empty());
    EXPECT_FALSE(sealed.inheritEnvironment);
    ASSERT_EQ(sealed.descriptorData.size(), 2u);
    // The passwd data starts with "user:x:" and has its only newline at the end: a single account
    // line.
    EXPECT_EQ(sealed.descriptorData[0].rfind("user:x:", 0), 0u);
    EXPECT_EQ(sealed.descriptorData[0].find('\n'), sealed.descriptorData[0].size() - 1);  // one user
    EXPECT_EQ(sealed.program, "/usr/bin/prlimit");
    ASSERT_GE(sealed.arguments.size(), 3u);
    // prlimit takes the limit in bytes, so megabytes are multiplied by 1024 twice; a limit of 2
    // would give --data=2097152.
    EXPECT_EQ(sealed.arguments[0], "--data=" + std::to_string(kSealedMemoryLimitMb * 1024LL * 1024LL));
    EXPECT_EQ(sealed.arguments[2], "/usr/bin/bwrap");
    const std::vector<std::string> tail{"--",       "/usr/bin/pandoc", "/export/in.md", "-o", "/export/out.docx",
                                        "--reference-doc=/plumade/reference.docx", "-s"};
    // Compares from the end: after "--" the converter's host paths are rewritten, /e to /export
    // and /prog/reference.docx to /plumade/reference.docx.
    EXPECT_TRUE(std::equal(tail.rbegin(), tail.rend(), sealed.arguments.rbegin()));
}

TEST(BubblewrapLauncher, ReadsASandboxItCouldNotMakeOffTheRun) {
    const BubblewrapLauncher launcher("");
    // An empty search path finds no bwrap program.
    EXPECT_EQ(launcher.SealingProblem(), "bubblewrap (bwrap) is not installed");
    EXPECT_EQ(BubblewrapLauncher("/usr/bin:/bin").SealingProblem(), std::nullopt);
    // An exit of 1 with stderr starting "bwrap:" is a sandbox failure; its trailing newline is
    // dropped and the text is wrapped in parentheses.
    EXPECT_EQ(launcher.SealFailure(
                  {ProcessEnd::Exited, 1, "bwrap: Creating new namespace failed: Operation not permitted\n"}),
              "bubblewrap cannot make a sandbox here (bwrap: Creating new namespace failed: Operation not permitted)");
    EXPECT_EQ(launcher.SealFailure({ProcessEnd::NotStarted, 0, ""}), "bubblewrap (bwrap) cannot be started");
    // The converter's own failures are its own.
    EXPECT_EQ(launcher.SealFailure({ProcessEnd::Exited, 1, "pandoc: bwrap: no such file\n"}), std::nullopt);
    EXPECT_EQ(launcher.SealFailure({ProcessEnd::Exited, 0, ""}), std::nullopt);
}

}  // namespace
}  // namespace plumade
