#include "export/target_path.h"

#include <gtest/gtest.h>

namespace plumade {
namespace {

struct PathCase {
    const char* path;
    const char* extension;
};

TEST(TargetPathTest, Extension) {
    const PathCase cases[] = {
        {"/home/me/Report.DOCX", ".docx"},
        {"/home/me/notes.v2/answer", ""},  // a dot in a folder doesn't count
        {"/home/me/notes.v2/", ""},
        {"/home/me/archive.tar.PDF", ".pdf"},
        {"/home/me/.hidden", ".hidden"},   // a name that starts with its dot has an extension
        {"/home/me/end.", "."},
        {"/top.html", ".html"},
        {"plain.Html", ".html"},
        {"/home/me/ÄÖ.HTML", ".html"},  // only A-Z are lowered
        {"/home/me/x.ÄB", ".Äb"},
    };
    for (const PathCase& c : cases) EXPECT_EQ(TargetExtension(c.path), c.extension) << c.path;
}

}  // namespace
}  // namespace plumade
