/*
 * Builds link bytes with ShellLinkBytes and reads them back through the test reader, so each case
 * checks both the fields it gets back and the file structure the reader enforces.
 */
#include "install/shell_link.h"

#include <gtest/gtest.h>

#include "shell_link_reader.h"

namespace plumade {
namespace {

using test::ReadShellLink;

TEST(ShellLinkBytes, TargetAndWorkingFolderReadBack) {
    const auto link = ReadShellLink(
        ShellLinkBytes("/home/ann/.local/share/Plumade/plumade", "/home/ann/.local/share/Plumade"));
    EXPECT_EQ(link.target, "/home/ann/.local/share/Plumade/plumade");
    EXPECT_EQ(link.ansiTarget, "/home/ann/.local/share/Plumade/plumade");
    EXPECT_EQ(link.workingFolder, "/home/ann/.local/share/Plumade");
    // HasLinkInfo, HasWorkingDir, IsUnicode and nothing else; shown normally.
    EXPECT_EQ(link.flags, 0x02u | 0x10u | 0x80u);
    // A show command of 1 is the normal window state given in the comment above.
    EXPECT_EQ(link.showCommand, 1u);
}

TEST(ShellLinkBytes, PathsOutsideAsciiKeepEveryCharacterInTheUnicodeCopy) {
    const std::string folder = "/home/zo\xC3\xAB/Donn\xC3\xA9" "es \xF0\x9F\x93\x84";  // zoë, Données, 📄
    const auto link = ReadShellLink(ShellLinkBytes(folder + "/plumade", folder));
    EXPECT_EQ(link.target, folder + "/plumade");
    EXPECT_EQ(link.workingFolder, folder);
    // The ANSI copy turns each non-ASCII character into one "?", so the two-byte letters and the
    // four-byte symbol each become a single "?".
    EXPECT_EQ(link.ansiTarget, "/home/zo?/Donn?es ?/plumade");
}

TEST(ShellLinkBytes, EmptyWorkingFolderIsAnEmptyString) {
    // The empty result holds whether the string is written with no characters or left out, since
    // the reader leaves workingFolder empty when its flag is unset.
    const auto link = ReadShellLink(ShellLinkBytes("plumade", ""));
    EXPECT_EQ(link.target, "plumade");
    EXPECT_EQ(link.workingFolder, "");
}

}  // namespace
}  // namespace plumade
