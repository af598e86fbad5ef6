/*
 * Tests that EnsureInstalled, followed by WelcomeAndHandOver, copies a downloaded program and its
 * companion files into the per-user data folder and writes the menu entry, icon and desktop
 * shortcut. It then checks that the user is greeted and the installed copy is started with the
 * files this start was given. The fixture points HOME and the XDG variables into a temporary
 * folder and puts a recording gio script first on PATH, so the real file system is used without
 * touching the user's. TestPlatform, the fake message boxes and the fake program end all append to
 * one call log, which fixes the order of greeting, start and quit.
 */
#include "install/ensure_installed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/install_welcome.h"
#include "fake_ports.h"
#include "install/platform/install_platform.h"
#include "install/program_version.h"
#include "scoped_environment.h"
#include "temp_folder.h"
#include "text/error.h"
#include "text/utf.h"

namespace plumade {
namespace {

namespace fs = std::filesystem;
using test::ReadWholeFile;
using test::WriteWholeFile;

// Files copied beside the program when its folder has them; a missing one is skipped.
const std::vector<std::string> kCompanions = {"reference.docx", "local-images.lua"};
const std::string kIcon = "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";

// The real file system and environment; only the running program's path is
// chosen by the test, and starting a program is recorded instead of done.
class TestPlatform : public InstallPlatform {
public:
    // Shares the fixture's call log, so the test can check that StartProgram comes after the
    // message box and before the quit.
    explicit TestPlatform(std::vector<std::string>& log) : log_(log) {}
    std::string runningProgram;
    std::vector<std::string> started;
    // Holds only the arguments of the last start, since each call overwrites it.
    std::vector<std::string> startedWith;

    std::string RunningProgramPath() override { return runningProgram; }
    void StartProgram(const std::string& path, const std::vector<std::string>& arguments) override {
        started.push_back(path);
        startedWith = arguments;
        log_.push_back("StartProgram");
    }

private:
    // A reference: the fixture declares its call log before the platform, so the log is built
    // first and outlives it.
    std::vector<std::string>& log_;
};

class EnsureInstalledTest : public ::testing::Test {
protected:
    // The constructor body runs after all members are set, so home and gioLog already hold paths
    // under the temporary root; clearing the XDG variables makes the install fall back to folders
    // under home.
    EnsureInstalledTest() {
        environment.Set("HOME", home);
        environment.Set("XDG_DATA_HOME", std::nullopt);
        environment.Set("XDG_CONFIG_HOME", std::nullopt);
        environment.Set("XDG_DESKTOP_DIR", std::nullopt);
        // The shortcut goes into this Desktop folder unless a user-dirs file names another.
        fs::create_directories(home + "/Desktop");
        // gio, found first on PATH, notes how it was called.
        fs::create_directories(root / "bin");
        // The script appends its arguments as one line to gioLog, which the fresh-install test
        // reads back.
        WriteWholeFile(root / "bin/gio", "#!/bin/sh\necho \"$@\" >> '" + gioLog + "'\n");
        fs::permissions(root / "bin/gio", fs::perms::owner_all);
        // Prepending the folder makes this gio the one found before any other on PATH.
        environment.Set("PATH", (root / "bin") + ":" + std::getenv("PATH"));
    }

    // A program folder as a download leaves it: the program, its companions, and files of no concern.
    std::string MakeProgramFolder(const std::string& name, const std::string& programFile) {
        // Each companion's content names its folder, so a later comparison shows which folder an
        // install came from; holiday.jpg and the nested file must not be copied.
        const std::string folder = root / name;
        fs::create_directories(folder + "/sub");
        // copy_file refuses an existing target by default, so each call needs a fresh folder name,
        // or the old folder removed first.
        fs::copy_file(programFile, folder + "/plumade");
        WriteWholeFile(folder + "/reference.docx", "reference from " + name);
        WriteWholeFile(folder + "/local-images.lua", "filter from " + name);
        WriteWholeFile(folder + "/holiday.jpg", "not ours");
        WriteWholeFile(folder + "/sub/nested.txt", "not ours either");
        return folder;
    }

    void Run(const std::string& programFolder) {
        platform.runningProgram = programFolder + "/plumade";
        Install();
    }

    // The installation and what the window makes of its outcome.
    void Install() {
        // EnsureInstalled runs first, and its outcome decides what WelcomeAndHandOver shows and
        // starts; notes.md plays the files this start was handed.
        WelcomeAndHandOver(boxes, programEnd, platform, EnsureInstalled(platform, kCompanions, kIcon), {"notes.md"});
    }

    // Forgets the boxes, calls and started programs of earlier runs.
    void ForgetWhatWasDone() {
        // Files on disk stay, so the next run sees the earlier installation; tests that check no
        // shortcut is made remove the shortcut themselves.
        calls.clear();
        boxes.shown.clear();
        platform.started.clear();
    }

    void ExpectInstalledFrom(const std::string& programFolder) {
        EXPECT_EQ(ReadWholeFile(installedProgram), ReadWholeFile(programFolder + "/plumade"));
        EXPECT_EQ(ReadWholeFile(installFolder + "/reference.docx"), ReadWholeFile(programFolder + "/reference.docx"));
        EXPECT_EQ(ReadWholeFile(installFolder + "/local-images.lua"),
                  ReadWholeFile(programFolder + "/local-images.lua"));
    }

    void ExpectGreetedAndHandedOver(const Text& shortcutLine = u"A desktop shortcut has been created.") {
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].kind, BoxKind::Information);
        EXPECT_EQ(boxes.shown[0].buttons, BoxButtons::Ok);
        // The greeting names the install folder, converted from UTF-8, then a CR LF break and the
        // shortcut line; the default line is the one used when a desktop folder exists.
        EXPECT_EQ(boxes.shown[0].text, u"Welcome to Plumade! The app has been set up in: " +
                                        FromUtf8(installFolder).text + u"\r\n" + shortcutLine);
        EXPECT_EQ(platform.started, std::vector<std::string>{installedProgram});
        // The installed copy opens the file this start was given.
        EXPECT_EQ(platform.startedWith, std::vector<std::string>{"notes.md"});
        EXPECT_EQ(calls, (std::vector<std::string>{"MessageBox", "StartProgram", "QueueQuit"}));
    }

    void ExpectNothingDone() {
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_TRUE(calls.empty());
        EXPECT_TRUE(platform.started.empty());
        // This check means something only because the tests remove the shortcut before their
        // second run.
        EXPECT_FALSE(fs::exists(shortcut));
    }

    test::TempFolder root;
    const std::string home = root / "home";
    // With XDG_DATA_HOME unset, the install folder, the menu entry and the icon all fall under
    // home/.local/share.
    const std::string installFolder = home + "/.local/share/Plumade";
    const std::string installedProgram = installFolder + "/plumade";
    const std::string shortcut = home + "/Desktop/Plumade by Velmora.desktop";
    const std::string launcher = home + "/.local/share/applications/plumade.desktop";
    const std::string icon = home + "/.local/share/icons/hicolor/scalable/apps/plumade.svg";
    const std::string gioLog = root / "gio.log";
    test::ScopedEnvironment environment;
    CallLog calls;
    FakeMessageBoxes boxes{&calls};
    FakeProgramEnd programEnd{calls};
    TestPlatform platform{calls};
};

TEST_F(EnsureInstalledTest, FreshInstallCopiesTheProgramAndItsCompanionsOnlyAndHandsOver) {
    const std::string downloads = MakeProgramFolder("Downloads", PROBE_NEW);
    Run(downloads);

    ExpectInstalledFrom(downloads);
    // The copy keeps the permissions of the program file it came from.
    EXPECT_TRUE(fs::status(installedProgram).permissions() == fs::status(PROBE_NEW).permissions());
    std::vector<std::string> installed;
    // Lists only direct children, so a copied nested folder would appear as sub; the three
    // expected names show that holiday.jpg and sub were left behind.
    for (const auto& entry : fs::directory_iterator(installFolder)) installed.push_back(entry.path().filename());
    std::sort(installed.begin(), installed.end());
    EXPECT_EQ(installed, (std::vector<std::string>{"local-images.lua", "plumade", "reference.docx"}));

    // The menu entry and the desktop launcher: the same text, with the icon
    // and without a working folder, so dialogs start in the user's home.
    const std::string entry = ReadWholeFile(launcher);
    EXPECT_EQ(entry, DesktopEntryText(installedProgram, icon));
    EXPECT_NE(entry.find("\nExec=\"" + installedProgram + "\" %F\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=" + icon + "\n"), std::string::npos) << entry;
    EXPECT_EQ(entry.find("\nPath="), std::string::npos) << entry;
    EXPECT_EQ(ReadWholeFile(icon), kIcon);
    EXPECT_EQ(ReadWholeFile(shortcut), entry);
    // The shortcut must be executable for its owner and for others.
    const fs::perms launcherPermissions = fs::status(shortcut).permissions();
    EXPECT_NE(launcherPermissions & fs::perms::owner_exec, fs::perms::none);
    EXPECT_NE(launcherPermissions & fs::perms::others_exec, fs::perms::none);
    // gio is called exactly once, to mark the shortcut trusted.
    EXPECT_EQ(ReadWholeFile(gioLog), "set " + shortcut + " metadata::trusted true\n");
    EXPECT_FALSE(fs::exists(home + "/Desktop/Plumade by Velmora.lnk"));  // no Windows shortcut on Linux
    ExpectGreetedAndHandedOver();
}

TEST_F(EnsureInstalledTest, CompanionsMissingBesideTheProgramAreSkipped) {
    const std::string downloads = MakeProgramFolder("Downloads", PROBE_NEW);
    // Removing one companion shows that a missing file is skipped without an error while the other
    // is still copied.
    fs::remove(downloads + "/local-images.lua");
    Run(downloads);
    EXPECT_TRUE(fs::exists(installFolder + "/reference.docx"));
    EXPECT_FALSE(fs::exists(installFolder + "/local-images.lua"));
    ExpectGreetedAndHandedOver();
}

TEST_F(EnsureInstalledTest, SameVersionFromASecondFolderDoesNothing) {
    const std::string first = MakeProgramFolder("first", PROBE_NEW);
    Run(first);
    // Removing the shortcut lets ExpectNothingDone show that the second run did not make it again.
    fs::remove(shortcut);
    ForgetWhatWasDone();

    Run(MakeProgramFolder("second", PROBE_NEW));
    ExpectInstalledFrom(first);
    ExpectNothingDone();
}

TEST_F(EnsureInstalledTest, ADifferentInstalledVersionIsReplacedEitherWay) {
    // Both directions, so replacement happens on any version difference, not only on a newer
    // version.
    const std::pair<const char*, const char*> cases[] = {{PROBE_OLD, PROBE_NEW}, {PROBE_NEW, PROBE_OLD}};
    for (const auto& [installed, running] : cases) {
        SCOPED_TRACE(std::string("installed ") + installed + ", running " + running);
        // Each pass reuses the folder names, and copy_file would refuse the files already there.
        fs::remove_all(root / "installed");
        fs::remove_all(root / "running");
        Run(MakeProgramFolder("installed", installed));
        ForgetWhatWasDone();

        const std::string folder = MakeProgramFolder("running", running);
        Run(folder);
        ExpectInstalledFrom(folder);
        EXPECT_EQ(ProgramVersion(installedProgram), ProgramVersion(running));
        ExpectGreetedAndHandedOver();
    }
}

TEST_F(EnsureInstalledTest, StartedFromTheInstalledCopyDoesNothing) {
    Run(MakeProgramFolder("Downloads", PROBE_NEW));
    fs::remove(shortcut);
    WriteWholeFile(installFolder + "/reference.docx", "edited by the user");
    ForgetWhatWasDone();

    // The running program is the installed copy itself, so the user's edit to a companion must
    // survive.
    platform.runningProgram = installedProgram;
    Install();
    EXPECT_EQ(ReadWholeFile(installFolder + "/reference.docx"), "edited by the user");
    ExpectNothingDone();
}

TEST_F(EnsureInstalledTest, AProgramWithoutVersionInstallsOnceAndIsNeverReplaced) {
    const std::string first = MakeProgramFolder("first", PROBE_UNSTAMPED);
    Run(first);
    ExpectInstalledFrom(first);
    ExpectGreetedAndHandedOver();
    ForgetWhatWasDone();
    fs::remove(shortcut);

    // "0.0.0.0" against "0.0.0.0": even a different build without version stays out.
    const std::string second = MakeProgramFolder("second", PROBE_UNSTAMPED);
    // Appending bytes gives a different file with the same missing version, and it must still not
    // replace the first install.
    WriteWholeFile(second + "/plumade", ReadWholeFile(second + "/plumade") + "another build");
    Run(second);
    ExpectInstalledFrom(first);
    ExpectNothingDone();
}

TEST_F(EnsureInstalledTest, ACopyFailureReachesTheCallerAndEarlierFilesStayCopied) {
    const std::string downloads = MakeProgramFolder("Downloads", PROBE_NEW);
    // A folder at the filter's target makes that copy fail, after the program and reference.docx
    // have already been copied.
    fs::create_directories(installFolder + "/local-images.lua");  // a folder where the filter goes
    try {
        Run(downloads);
        FAIL() << "no error";
    } catch (const Error& e) {
        // The system's own words follow the paths.
        const std::string prefix = "Cannot copy \"" + downloads + "/local-images.lua\" to \"" + installFolder +
                                   "/local-images.lua\": ";
        EXPECT_EQ(std::string(e.what()).substr(0, prefix.size()), prefix);
        EXPECT_GT(std::string(e.what()).size(), prefix.size());
    }
    EXPECT_EQ(ReadWholeFile(installedProgram), ReadWholeFile(PROBE_NEW));
    EXPECT_EQ(ReadWholeFile(installFolder + "/reference.docx"), "reference from Downloads");
    // The failure stops everything after it: no greeting, no start and no shortcut.
    ExpectNothingDone();
}

TEST_F(EnsureInstalledTest, WithoutADesktopFolderTheMenuEntryIsTheLauncher) {
    // No desktop folder at all, and a session that names the home as its desktop.
    const std::string config = root / "config";
    fs::create_directories(config);
    // An empty user-dirs file, and one that names the home itself as the desktop; both count as
    // having no desktop folder.
    const std::string noDesktop[] = {"", "XDG_DESKTOP_DIR=\"$HOME/\"\n"};
    for (const std::string& userDirs : noDesktop) {
        SCOPED_TRACE(userDirs);
        // Removing home also drops the Desktop folder the constructor made.
        fs::remove_all(home);
        fs::create_directories(home);
        WriteWholeFile(config + "/user-dirs.dirs", userDirs);
        environment.Set("XDG_CONFIG_HOME", config);
        ForgetWhatWasDone();
        // The folder name differs per case (0 and the entry's length), so copy_file never meets
        // files from the previous pass.
        const std::string downloads = MakeProgramFolder("Downloads" + std::to_string(userDirs.size()), PROBE_NEW);
        Run(downloads);
        ExpectInstalledFrom(downloads);
        ExpectGreetedAndHandedOver(u"It is in your desktop's application menu.");
        EXPECT_TRUE(fs::exists(launcher));
        // A home named as the desktop must not receive the shortcut.
        EXPECT_FALSE(fs::exists(home + "/Plumade by Velmora.desktop"));
        EXPECT_FALSE(fs::exists(shortcut));
    }
}

TEST_F(EnsureInstalledTest, TheShortcutGoesToTheDesktopFolderTheSessionNames) {
    const std::string desktop = home + "/Schreibtisch";
    fs::create_directories(desktop);
    fs::create_directories(home + "/.config");
    // This file is found under home/.config because the constructor cleared XDG_CONFIG_HOME; $HOME
    // in the value stands for the home path.
    WriteWholeFile(home + "/.config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
    Run(MakeProgramFolder("Downloads", PROBE_NEW));
    EXPECT_EQ(ReadWholeFile(desktop + "/Plumade by Velmora.desktop"), ReadWholeFile(launcher));
    EXPECT_FALSE(fs::exists(shortcut));
    ExpectGreetedAndHandedOver();
}

TEST_F(EnsureInstalledTest, InstallsUnderXdgDataHomeWhenSet) {
    const std::string dataHome = root / "data";
    // The data home moves the install folder, the menu entry and the icon, but the shortcut stays
    // on the home's Desktop.
    environment.Set("XDG_DATA_HOME", dataHome);
    Run(MakeProgramFolder("Downloads", PROBE_NEW));
    EXPECT_EQ(platform.started, std::vector<std::string>{dataHome + "/Plumade/plumade"});
    EXPECT_TRUE(fs::exists(dataHome + "/applications/plumade.desktop"));
    EXPECT_EQ(ReadWholeFile(shortcut), DesktopEntryText(dataHome + "/Plumade/plumade",
                                                        dataHome + "/icons/hicolor/scalable/apps/plumade.svg"));
}

TEST(DesktopEntryText, StartsTheProgramWithTheFilesHandedToItItsIconAndNoWorkingFolder) {
    // The expected entry has the quoted program path with %F, the icon path, no terminal and no
    // Path key.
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
              "MimeType=text/markdown;text/x-markdown;\n");
}

// Picks the line that starts with key after a newline, so the first line can't match; returns an
// empty string if there is none.
std::string LineStarting(const std::string& text, const std::string& key) {
    const size_t start = text.find("\n" + key);
    if (start == std::string::npos) return "";
    return text.substr(start + 1, text.find('\n', start + 1) - start - 1);
}

TEST(DesktopEntryText, EscapesEveryCharacterThatWouldChangeTheValue) {
    // Inside quotes: \" \` \$ \\ ; then the string escape doubles each backslash; % is doubled.
    const std::string folder = "/tmp/a b\"c`d$e\\f%g;h'i";
    const std::string text = DesktopEntryText(folder + "/plumade", folder);
    // Space, semicolon and apostrophe pass through unchanged, inside the quotes and in Icon alike.
    EXPECT_EQ(LineStarting(text, "Exec="), R"(Exec="/tmp/a b\\"c\\`d\\$e\\\\f%%g;h'i/plumade" %F)");
    EXPECT_EQ(LineStarting(text, "Icon="), R"(Icon=/tmp/a b"c`d$e\\f%g;h'i)");
}

TEST(DesktopEntryText, ControlCharactersAndALeadingSpaceAreEscaped) {
    const std::string text = DesktopEntryText("/x\ty/p", " lead\nnext\rend");
    EXPECT_EQ(LineStarting(text, "Exec="), "Exec=\"/x\\ty/p\" %F");
    // Only a leading space becomes \s, as the inner space in the previous test shows; newline and
    // carriage return become \n and \r.
    EXPECT_EQ(LineStarting(text, "Icon="), "Icon=\\slead\\nnext\\rend");
}

}  // namespace
}  // namespace plumade
