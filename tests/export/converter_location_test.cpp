#include "export/converter_location.h"

#include <unistd.h>

#include <gtest/gtest.h>
#include <filesystem>

#include "scratch_folder.h"

namespace plumade {
namespace {

namespace fs = std::filesystem;

// Folders: none/ (empty), file/pandoc, folder/pandoc/ (a folder),
// dangling/pandoc (a link to nothing), linked/pandoc (a link to file/pandoc).
class ConverterLocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* folder : {"none", "file", "folder/pandoc", "dangling", "linked"}) {
            fs::create_directories(scratch / folder);
        }
        WriteScript(scratch / "file/pandoc", "exit 0\n");
        fs::create_symlink(scratch / "nowhere", scratch / "dangling/pandoc");
        fs::create_symlink(scratch / "file/pandoc", scratch / "linked/pandoc");
    }

    ScratchFolder scratch;
};

TEST_F(ConverterLocationTest, FindsTheFirstFolderHoldingTheFile) {
    const std::string none = scratch / "none";
    const std::string file = scratch / "file";
    struct Case {
        std::string pathValue;
        std::optional<std::string> found;
    };
    const Case cases[] = {
        {"", std::nullopt},
        {none, std::nullopt},
        {" \t" + none + " : " + file + "  ", file + "/pandoc"},  // entries are trimmed
        {file + "/", file + "/pandoc"},                          // no doubled separator
        {scratch / "folder" + ":" + file, file + "/pandoc"},     // a folder of that name doesn't count
        {scratch / "dangling" + ":" + scratch / "linked", scratch / "linked/pandoc"},
    };
    for (const Case& c : cases) EXPECT_EQ(FindOnPath(c.pathValue, "pandoc"), c.found) << c.pathValue;
}

TEST_F(ConverterLocationTest, NeverLooksInTheCurrentFolder) {
    const fs::path before = fs::current_path();
    fs::current_path(scratch / "file");
    const std::optional<std::string> emptyEntries = FindOnPath("::" + (scratch / "none") + ":", "pandoc");
    const std::optional<std::string> noProgramFolder = LocateConverter("", "");
    fs::current_path(before);
    EXPECT_EQ(emptyEntries, std::nullopt);
    EXPECT_EQ(noProgramFolder, std::nullopt);
}

TEST_F(ConverterLocationTest, TheProgramFolderComesBeforePath) {
    EXPECT_EQ(LocateConverter(scratch / "linked", scratch / "file"), scratch / "linked/pandoc");
    EXPECT_EQ(LocateConverter(scratch / "none", scratch / "file"), scratch / "file/pandoc");
    EXPECT_EQ(LocateConverter(scratch / "folder", scratch / "none"), std::nullopt);
}

}  // namespace
}  // namespace plumade
