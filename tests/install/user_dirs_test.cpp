/*
 * Runs UserDirFromFile over a table of file texts, each read with /home/ann as the home folder,
 * and compares the XDG_DESKTOP_DIR folder it returns with the one expected, or with nullopt where
 * no line counts.
 */
#include "install/user_dirs.h"

#include <gtest/gtest.h>

namespace plumade {
namespace {

TEST(UserDirFromFile, ReadsTheVariablesLineAsXdgUserDirsWritesIt) {
    struct Case {
        const char* text;
        std::optional<std::string> desktop;
    };
    // The cases pin down these rules: $HOME is replaced only as a whole name, the last of two
    // lines wins, escaped quotes are undone, and commented, unquoted, unterminated or longer-named
    // lines are ignored.
    const Case cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", "/home/ann/Desktop"},
        {"# written by xdg-user-dirs-update\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
         "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n",
         "/home/ann/Schreibtisch"},
        {"XDG_DESKTOP_DIR=\"/srv/desk top\"", "/srv/desk top"},
        {"XDG_DESKTOP_DIR=\"$HOME/\"\n", "/home/ann/"},  // a session without a desktop
        {"XDG_DESKTOP_DIR=\"$HOME\"\n", "/home/ann"},
        {"XDG_DESKTOP_DIR=\"$HOMEWORK/x\"\n", "$HOMEWORK/x"},  // not the variable HOME
        {"XDG_DESKTOP_DIR=\"$HOME/A \\\"quoted\\\" name\"\n", "/home/ann/A \"quoted\" name"},
        {"XDG_DESKTOP_DIR=\"$HOME/first\"\nXDG_DESKTOP_DIR=\"$HOME/second\"\n", "/home/ann/second"},
        {"  XDG_DESKTOP_DIR=\"$HOME/indented\"\n", "/home/ann/indented"},
        {"#XDG_DESKTOP_DIR=\"$HOME/commented\"\n", std::nullopt},
        {"XDG_DESKTOP_DIR=$HOME/unquoted\n", std::nullopt},
        {"XDG_DESKTOP_DIR=\"$HOME/unterminated\n", std::nullopt},
        {"XDG_DESKTOP_DIRS=\"$HOME/other\"\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        // Puts the failing case's text in the report, which the loop alone would not.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UserDirFromFile(c.text, "XDG_DESKTOP_DIR", "/home/ann"), c.desktop);
    }
}

}  // namespace
}  // namespace plumade
