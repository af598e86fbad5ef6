#include "export/target_path.h"

#include <gtest/gtest.h>

namespace plumade {
namespace {

struct PathCase {
    const char* path;
    const char* extension;
    const char* workingFolder;
};

TEST(TargetPathTest, ExtensionAndWorkingFolder) {
    const PathCase cases[] = {
        {"/home/me/Report.DOCX", ".docx", "/home/me"},
        {"/home/me/notes.v2/answer", "", "/home/me/notes.v2"},  // a dot in a folder doesn't count
        {"/home/me/archive.tar.PDF", ".pdf", "/home/me"},
        {"/home/me/.hidden", ".hidden", "/home/me"},
        {"/home/me/end.", ".", "/home/me"},
        {"/top.html", ".html", "/"},                // the root keeps its separator
        {"C:/answer.docx", ".docx", "C:"},          // no drives: an ordinary folder
        {"plain.Html", ".html", ""},                // no folder: the current one
        {"/home/me/ÄÖ.HTML", ".html", "/home/me"},  // only A-Z are lowered
        {"/home/me/x.ÄB", ".Äb", "/home/me"},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(TargetExtension(c.path), c.extension) << c.path;
        EXPECT_EQ(WorkingFolder(c.path), c.workingFolder) << c.path;
    }
}

}  // namespace
}  // namespace plumade
