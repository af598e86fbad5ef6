/*
 * Checks the desktop entry text that DesktopEntryText builds from the installed program's path and
 * its icon's path. The first test compares the whole entry for a plain path, and the others check
 * how the Exec and Icon values escape characters that would otherwise change their meaning.
 */
#include "install/desktop_entry.h"

#include <gtest/gtest.h>

namespace plumade {
namespace {

// Exec quotes the program path and ends with %F, so the files the launcher is given reach the
// program; no Path key appears.
TEST(DesktopEntryText, StartsTheProgramWithTheFilesHandedToItItsIconAndNoWorkingFolder) {
    EXPECT_EQ(DesktopEntryText("/home/ann/.local/share/Plumade/plumade",
                               "/home/ann/.local/share/icons/hicolor/scalable/apps/plumade.svg"),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Plumade by Velmora\n"
              "Comment=Turns a chat assistant's Markdown answer into a Word, HTML or PDF document\n"
              "Exec=\"/home/ann/.local/share/Plumade/plumade\" %F\n"
              "Icon=/home/ann/.local/share/icons/hicolor/scalable/apps/plumade.svg\n"
              "Terminal=false\n"
              "Categories=Office;\n"
              "MimeType=text/markdown;text/x-markdown;text/plain;\n");
}

// Returns the line that starts with key, searched only after a newline, so the entry's first line
// can never match; an absent key gives an empty string.
std::string LineStarting(const std::string& text, const std::string& key) {
    const size_t start = text.find("\n" + key);
    if (start == std::string::npos) return "";
    return text.substr(start + 1, text.find('\n', start + 1) - start - 1);
}

TEST(DesktopEntryText, EscapesEveryCharacterThatWouldChangeTheValue) {
    // Inside quotes: \" \` \$ \\ ; then the string escape doubles each backslash; % is doubled.
    const std::string folder = "/tmp/a b\"c`d$e\\f%g;h'i";
    const std::string text = DesktopEntryText(folder + "/plumade", folder);
    EXPECT_EQ(LineStarting(text, "Exec="), R"(Exec="/tmp/a b\\"c\\`d\\$e\\\\f%%g;h'i/plumade" %F)");
    EXPECT_EQ(LineStarting(text, "Icon="), R"(Icon=/tmp/a b"c`d$e\\f%g;h'i)");
}

TEST(DesktopEntryText, ControlCharactersAndALeadingSpaceAreEscaped) {
    const std::string text = DesktopEntryText("/x\ty/p", " lead\nnext\rend");
    EXPECT_EQ(LineStarting(text, "Exec="), "Exec=\"/x\\ty/p\" %F");
    EXPECT_EQ(LineStarting(text, "Icon="), "Icon=\\slead\\nnext\\rend");
}

}  // namespace
}  // namespace plumade
