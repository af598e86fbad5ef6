/*
 * Checks the POSIX install-platform functions against the real process environment and throwaway
 * folders. The folder lookups are driven by setting HOME, XDG_DATA_HOME, XDG_CONFIG_HOME and
 * XDG_DESKTOP_DIR through a ScopedEnvironment for each case, so every case starts from the
 * variables the process had before. The desktop cases also rewrite a user-dirs.dirs file under a
 * temporary config folder before each lookup. UserDirFromFile is tested apart as a parser of that
 * file's text, with the home passed in. The file cases copy, write, create and test paths inside a
 * TempFolder, and the launch case starts a shell script and polls for the marker it writes.
 */
#include "install/platform/install_platform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "install/platform/install_files.h"
#include "install/platform/user_folders.h"
#include "scoped_environment.h"
#include "temp_folder.h"
#include "text/error.h"

namespace plumade {
namespace {

namespace fs = std::filesystem;
using test::ReadWholeFile;
using test::WriteWholeFile;

// One environment for the data-folder test: an empty optional leaves the variable unset while an
// empty string sets it to nothing, and the last two fields are the expected results.
struct FolderCase {
    std::optional<std::string> home;
    std::optional<std::string> dataHome;
    std::string applicationData;
    std::string launchers;
};

TEST(PosixInstallPlatform, ApplicationDataFollowsXdgDataHome) {
    // Traced from the rows: with HOME=/home/ann, an unset, empty or relative XDG_DATA_HOME all
    // fall back to HOME plus "/.local/share", while an absolute one is used as given even without
    // HOME. With no usable HOME and no XDG_DATA_HOME both results are empty, and a non-empty data
    // folder always gets "/applications" for the launchers.
    const FolderCase cases[] = {
        {"/home/ann", std::nullopt, "/home/ann/.local/share", "/home/ann/.local/share/applications"},
        {"/home/ann", "", "/home/ann/.local/share", "/home/ann/.local/share/applications"},
        {"/home/ann", "/data/ann", "/data/ann", "/data/ann/applications"},
        {"/home/ann", "relative/data", "/home/ann/.local/share", "/home/ann/.local/share/applications"},
        {std::nullopt, "/data/ann", "/data/ann", "/data/ann/applications"},
        {std::nullopt, std::nullopt, "", ""},
        {"", std::nullopt, "", ""},
    };
    for (const auto& c : cases) {
        // Declared inside the loop, so each case's variables are put back before the next case
        // sets its own.
        test::ScopedEnvironment environment;
        environment.Set("HOME", c.home);
        environment.Set("XDG_DATA_HOME", c.dataHome);
        // The trace names the environment in any failure, since all cases share one loop body.
        SCOPED_TRACE("HOME " + c.home.value_or("(unset)") + ", XDG_DATA_HOME " + c.dataHome.value_or("(unset)"));
        EXPECT_EQ(ApplicationDataFolder(), c.applicationData);
        EXPECT_EQ(LauncherFolder(), c.launchers);
    }
}

TEST(PosixInstallPlatform, TheDesktopFolderIsTheOneTheSessionNamesWhereItExists) {
    test::TempFolder root;
    const std::string home = root / "home";
    // Both candidate desktops exist so the cases can pick either one; Bureau is never created,
    // which is why the row naming it expects an empty result.
    fs::create_directories(home + "/Desktop");
    fs::create_directories(home + "/Schreibtisch");
    // This folder is XDG_CONFIG_HOME in every case, so the user-dirs file is looked for at
    // root/config/user-dirs.dirs.
    fs::create_directories(root / "config");
    struct Case {
        std::optional<std::string> userDirs;  // the file's text; none: no file
        // Value for XDG_DESKTOP_DIR; an empty optional unsets it.
        std::optional<std::string> environmentValue;
        std::string desktop;
    };
    // With no file and no variable the result is home/Desktop; a file line for XDG_DESKTOP_DIR
    // beats the variable; a file naming only XDG_DOCUMENTS_DIR is passed over and the variable is
    // used; a relative variable gives no desktop.
    const Case cases[] = {
        {std::nullopt, std::nullopt, home + "/Desktop"},
        {"XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n", std::nullopt, home + "/Schreibtisch"},
        {std::nullopt, home + "/Schreibtisch", home + "/Schreibtisch"},
        // The file wins over the environment, as with xdg-user-dir.
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", home + "/Schreibtisch", home + "/Desktop"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", home + "/Schreibtisch", home + "/Schreibtisch"},
        // Named but missing, or the home itself: no desktop.
        {"XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n", std::nullopt, ""},
        {"XDG_DESKTOP_DIR=\"$HOME/\"\n", std::nullopt, ""},
        {std::nullopt, "relative/desk", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userDirs.value_or("(no file)") + ", XDG_DESKTOP_DIR " + c.environmentValue.value_or("(unset)"));
        test::ScopedEnvironment environment;
        environment.Set("HOME", home);
        environment.Set("XDG_CONFIG_HOME", root / "config");
        environment.Set("XDG_DESKTOP_DIR", c.environmentValue);
        // Removed on every pass so a file written for an earlier row cannot leak into a row that
        // expects none; this overload of fs::remove just returns false when the file is absent.
        fs::remove(root / "config/user-dirs.dirs");
        if (c.userDirs) WriteWholeFile(root / "config/user-dirs.dirs", *c.userDirs);
        EXPECT_EQ(DesktopFolder(), c.desktop);
    }
    // Without a desktop folder, nothing falls back to the home.
    fs::remove(home + "/Desktop");
    // The last row wrote no file and the variable is unset, so the only candidate left is
    // home/Desktop, which was just removed.
    test::ScopedEnvironment environment;
    environment.Set("HOME", home);
    environment.Set("XDG_CONFIG_HOME", root / "config");
    environment.Set("XDG_DESKTOP_DIR", std::nullopt);
    EXPECT_EQ(DesktopFolder(), "");
}

TEST(UserDirFromFile, ReadsTheVariablesLineAsXdgUserDirsWritesIt) {
    struct Case {
        const char* text;
        std::optional<std::string> desktop;
    };
    // Traced: "$HOME" is replaced only when "/" or the closing quote follows, so "$HOMEWORK/x"
    // stays literal; escaped quotes are unescaped; the last matching line wins; leading blanks are
    // allowed and a final newline is not needed. Commented, unquoted, unterminated and
    // longer-named lines, and empty text, give no value. "$HOME/" keeps its trailing slash, and
    // DesktopFolder then treats that as the home itself.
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
        SCOPED_TRACE(c.text);
        // The home is an argument, so no environment has to be set for this parser.
        EXPECT_EQ(UserDirFromFile(c.text, "XDG_DESKTOP_DIR", "/home/ann"), c.desktop);
    }
}

TEST(PosixInstallPlatform, RunningProgramIsThisTestProgram) {
    // The path must be absolute and name this very test binary, so the test depends on the
    // executable keeping the name posix_install_platform_test.
    const std::string path = SystemInstallPlatform()->RunningProgramPath();
    EXPECT_TRUE(fs::path(path).is_absolute()) << path;
    EXPECT_EQ(fs::path(path).filename(), "posix_install_platform_test");
}

TEST(PosixInstallPlatform, CopyReplacesAndKeepsThePermissions) {
    test::TempFolder folder;
    WriteWholeFile(folder / "program", "new program");
    // The source is made executable for its owner; the check below requires the replaced target to
    // carry owner_exec too.
    fs::permissions(folder / "program", fs::perms::owner_all);
    // The old target is longer than the new content, so any bytes left over from it would show up
    // if the copy did not cut the file.
    WriteWholeFile(folder / "installed", "old program, longer than the new one");
    CopyFileReplacing(folder / "program", folder / "installed");
    EXPECT_EQ(ReadWholeFile(folder / "installed"), "new program");
    EXPECT_EQ(fs::status(folder / "installed").permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
}

TEST(PosixInstallPlatform, FailuresCarryThePathsAndTheSystemMessage) {
    test::TempFolder folder;
    WriteWholeFile(folder / "program", "program");
    // Built from std::errc::no_such_file_or_directory, so the expected suffix is whatever text the
    // standard library gives for that error.
    const std::string missing = std::make_error_code(std::errc::no_such_file_or_directory).message();
    try {
        CopyFileReplacing(folder / "program", folder / "no-folder/program");
        FAIL() << "copied into a missing folder";
    } catch (const Error& e) {
        // The message quotes both paths and ends with the system text after a colon.
        EXPECT_EQ(std::string(e.what()), "Cannot copy \"" + (folder / "program") + "\" to \"" +
                                             (folder / "no-folder/program") + "\": " + missing);
    }
    try {
        WriteFileReplacing(folder / "no-folder/link", "bytes");
        FAIL() << "wrote into a missing folder";
    } catch (const Error& e) {
        // Writing names only the target path, in the same quoted form.
        EXPECT_EQ(std::string(e.what()), "Cannot write \"" + (folder / "no-folder/link") + "\": " + missing);
    }
}

TEST(PosixInstallPlatform, WriteReplacesTheWholeFile) {
    test::TempFolder folder;
    WriteWholeFile(folder / "link", "a longer former content");
    // Nine bytes with a NUL at index 3: the content must be written by its length and not stop at
    // the NUL, and it must replace the longer former content whole.
    WriteFileReplacing(folder / "link", std::string("new\0bytes", 9));
    EXPECT_EQ(ReadWholeFile(folder / "link"), std::string("new\0bytes", 9));
}

TEST(PosixInstallPlatform, FoldersAndFilesAreToldApartAndFoldersCreatedWithParents) {
    test::TempFolder folder;
    CreateFolders(folder / "a/b/c");
    WriteWholeFile(folder / "a/file", "x");
    // FolderExists and FileExists each answer false for the other kind of path, and FileExists is
    // false for a path that does not exist.
    EXPECT_TRUE(FolderExists(folder / "a/b/c"));
    EXPECT_FALSE(FileExists(folder / "a/b/c"));
    EXPECT_TRUE(FileExists(folder / "a/file"));
    EXPECT_FALSE(FolderExists(folder / "a/file"));
    EXPECT_FALSE(FileExists(folder / "a/none"));
    CreateFolders(folder / "a/file/below");  // fails silently
    // The path lies under a regular file, so it cannot be created; the test asks only that no
    // exception escapes and that no folder appears.
    EXPECT_FALSE(FolderExists(folder / "a/file/below"));
}

TEST(PosixInstallPlatform, StartedProgramRunsOnItsOwnWithItsArguments) {
    test::TempFolder folder;
    const std::string marker = folder / "started";
    const std::string script = folder / "program";
    // The script writes $0, $1 and $2 joined by "|" into the marker, so splitting "notes one.md"
    // at its space would show up as $1 "notes" and $2 "one.md".
    WriteWholeFile(script, "#!/bin/sh\necho \"$0|$1|$2\" > '" + marker + "'\n");
    fs::permissions(script, fs::perms::owner_all);
    SystemInstallPlatform()->StartProgram(script, {"notes one.md", "b.md"});
    // StartProgram returns without waiting for the program, so the test polls up to 100 times at
    // 50 ms, about five seconds; ReadWholeFile gives an empty string while the marker is still
    // missing.
    for (int i = 0; i < 100 && ReadWholeFile(marker).empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // $0 is the script path, so the program was started by the exact path that was given.
    EXPECT_EQ(ReadWholeFile(marker), script + "|notes one.md|b.md\n");
}

}  // namespace
}  // namespace plumade
