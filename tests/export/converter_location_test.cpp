/*
 * Checks where LocateConverter finds a file named pandoc: in the first folder given, else in the
 * second, else nowhere. SetUp builds four folders in a ScratchFolder: an empty one, one holding a
 * runnable script, one where pandoc is a folder, and one where it is a link to the script.
 */
#include "export/converter_location.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "scratch_folder.h"

namespace plumade {
namespace {

namespace fs = std::filesystem;

// Folders: none/ (empty), file/pandoc, folder/pandoc/ (a folder), linked/pandoc
// (a link to file/pandoc).
class ConverterLocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* folder : {"none", "file", "folder/pandoc", "linked"}) fs::create_directories(scratch / folder);
        WriteScript(scratch / "file/pandoc", "exit 0\n");
        fs::create_symlink(scratch / "file/pandoc", scratch / "linked/pandoc");
    }

    ScratchFolder scratch;
};

TEST_F(ConverterLocationTest, TheProgramFolderComesBeforePath) {
    // A link to the script is accepted and returned under the link's own path, not resolved; a
    // folder named pandoc does not count, so the third call finds nothing.
    EXPECT_EQ(LocateConverter(scratch / "linked", scratch / "file"), scratch / "linked/pandoc");
    EXPECT_EQ(LocateConverter(scratch / "none", scratch / "file"), scratch / "file/pandoc");
    EXPECT_EQ(LocateConverter(scratch / "folder", scratch / "none"), std::nullopt);
}

// The working folder holds a runnable pandoc and both folders given are empty; it is restored
// before the check so a failed expectation cannot leave it changed.
TEST_F(ConverterLocationTest, NeverLooksInTheCurrentFolder) {
    const fs::path before = fs::current_path();
    fs::current_path(scratch / "file");
    const std::optional<std::string> noFolders = LocateConverter("", "");
    fs::current_path(before);
    EXPECT_EQ(noFolders, std::nullopt);
}

}  // namespace
}  // namespace plumade
