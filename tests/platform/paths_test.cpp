#include "platform/paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "scratch_folder.h"

namespace plumade {
namespace {

namespace fs = std::filesystem;

TEST(JoinPathTest, OneSeparatorBetweenFolderAndName) {
    const struct {
        const char* folder;
        const char* name;
        const char* joined;
    } cases[] = {
        {"/usr/share/plumade", "reference.docx", "/usr/share/plumade/reference.docx"},
        {"/export/", "answer.md", "/export/answer.md"},  // no doubled separator
        {"/", "tmp", "/tmp"},
        {"", "answer.md", "answer.md"},          // no folder: the bare name
        {"/opt/plumade", "", "/opt/plumade/"},   // no name: the folder, ready for one
        {"", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(JoinPath(c.folder, c.name), c.joined) << c.folder << " + " << c.name;
}

// Folders: none/ (empty), file/pandoc, folder/pandoc/ (a folder),
// dangling/pandoc (a link to nothing), linked/pandoc (a link to file/pandoc).
class FindOnPathTest : public ::testing::Test {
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

TEST_F(FindOnPathTest, FindsTheFirstFolderHoldingTheFile) {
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

TEST_F(FindOnPathTest, NeverLooksInTheCurrentFolder) {
    const fs::path before = fs::current_path();
    fs::current_path(scratch / "file");
    const std::optional<std::string> emptyEntries = FindOnPath("::" + (scratch / "none") + ":", "pandoc");
    fs::current_path(before);
    EXPECT_EQ(emptyEntries, std::nullopt);
}

}  // namespace
}  // namespace plumade
