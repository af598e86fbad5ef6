// Files, names and folders set up by an attacker, through plumade-convert:
// inputs that never end or never open, links out of an input folder, file
// names that talk to the terminal, a link planted by another user where the
// user exports, a second batch racing into the same folder, and a job count
// meant to swamp the machine.
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "command_output.h"
#include "scratch_folder.h"

namespace plumade {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Marker texts written into files that must never end up in an output. Finding one in an output
// shows it was read through.
constexpr const char* kKeyCanary = "CANARY-SSH-KEY-5e1b";
constexpr const char* kProfileCanary = "CANARY-PROFILE-0c7d";

// status is the exit code, or -1 when the shell did not exit normally. err holds everything
// written to standard error.
struct Outcome {
    int status = -1;
    std::string err;
};

class HostileFilesTest : public ::testing::Test {
protected:
    // TMPDIR points here, so each run's temporary folders land inside the scratch folder, where
    // one test counts them.
    void SetUp() override { fs::create_directory(scratch / "tmp"); }

    // plumade-convert with these shell words in the scratch folder, ended
    // after a minute at most (a converter that waits for ever fails so).
    // `before` comes first in the command line: "runuser -u NAME --", "env X=1".
    Outcome Run(const std::string& arguments, const std::string& before = "") {
        // A static counter gives each run its own standard error file across all tests in the
        // process.
        static int runs = 0;
        const std::string err = scratch / ("stderr" + std::to_string(runs++));
        // Standard input is /dev/null unless the arguments redirect it again later, as the
        // "</dev/zero" case does. Standard output is dropped.
        const std::string commandLine = "cd " + Quoted(scratch.path()) + " && " + before + " env TMPDIR=" +
                                        Quoted(tmpFolder) + " PATH=" + Quoted(path) + " timeout 60 " +
                                        Quoted(PLUMADE_CONVERT) + " </dev/null " + arguments + " >/dev/null 2>" +
                                        Quoted(err);
        // The wait status comes from the shell. When timeout ends a converter after 60 s it exits
        // with 124, not -1.
        const int status = std::system(commandLine.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(err)};
    }

    // A converter that takes a while before it runs the real one, found on PATH first.
    void UseSlowConverter(const std::string& seconds) {
        fs::create_directory(scratch / "bin");
        // The wrapper sleeps, then execs the real pandoc with all its arguments. Each conversion
        // therefore lasts at least the given seconds, and overlapping runs can be seen.
        WriteScript(scratch / "bin/pandoc", "sleep " + seconds + "\nexec " + RealConverter() + " \"$@\"\n");
        // Putting scratch/bin first on the converter's PATH makes the wrapper the pandoc it finds.
        path = scratch / "bin:" + path;
    }

    // Resolved through the test process's own PATH, which the path member never changes, so this
    // finds the real pandoc, not the wrapper.
    static std::string RealConverter() { return CommandOutput("command -v pandoc | tr -d '\\n'"); }

    ScratchFolder scratch;
    std::string tmpFolder = scratch / "tmp";
    std::string path = std::getenv("PATH");
};

TEST_F(HostileFilesTest, InputsThatAreNoFileOrTooLargeAreRefusedWithoutWaiting) {
    // Opening a FIFO that has no writer blocks a plain open for reading. The 10 s bound below
    // would catch such a wait.
    mkfifo((scratch / "pipe.md").c_str(), 0600);
    fs::create_directory(scratch / "folder.md");
    // One byte past the limit, as a sparse file: its size is what counts.
    WriteFile(scratch / "huge.md", "");
    // 20 << 20 is 20,971,520 bytes. One byte more makes it the smallest refused size, without
    // writing any data.
    fs::resize_file(scratch / "huge.md", (20u << 20) + 1);
    const struct {
        std::string arguments;
        std::string message;
    } cases[] = {
        {"/dev/zero -o zero.html", "plumade-convert: cannot read /dev/zero: it is a device, not a file\n"},
        {"pipe.md -o pipe.html", "plumade-convert: cannot read pipe.md: it is a named pipe, not a file\n"},
        {"folder.md -o folder.html", "plumade-convert: cannot read folder.md: it is a folder, not a file\n"},
        {"huge.md -o huge.html", "plumade-convert: cannot read huge.md: it holds more than 20 MB\n"},
        {"- -o endless.html </dev/zero",
         "plumade-convert: cannot read standard input: it holds more than 20 MB\n"},
        {"pipe.md --emit-markdown pipe.txt", "plumade-convert: cannot read pipe.md: it is a named pipe, not a file\n"},
        {"/dev/zero pipe.md --to html --output-dir out",
         "[1/2] /dev/zero failed: cannot read /dev/zero: it is a device, not a file\n"
         "[2/2] pipe.md failed: cannot read pipe.md: it is a named pipe, not a file\n0 of 2 converted, 2 failed ("},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const auto started = std::chrono::steady_clock::now();
        const Outcome outcome = Run(c.arguments);
        // Each refusal must come within 10 s, far below timeout's 60 s, so none of them waits on
        // an input or reads an endless one to its end.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
        EXPECT_EQ(outcome.status, 1);
        // Only the start of standard error is compared, because the batch summary continues past
        // the expected text.
        EXPECT_EQ(outcome.err.substr(0, c.message.size()), c.message);
    }
    for (const char* written : {"zero.html", "pipe.html", "folder.html", "huge.html", "endless.html", "pipe.txt"}) {
        EXPECT_FALSE(fs::exists(scratch / written)) << written;
    }
    // The batch case creates out but must write nothing into it.
    EXPECT_TRUE(fs::is_empty(scratch / "out"));
}

TEST_F(HostileFilesTest, AFolderLinkIsFollowedOnlyToAFileInsideTheFolder) {
    fs::create_directories(scratch / "home/.ssh");
    fs::create_directories(scratch / "in/notes");
    // The canary stands in a private-key file outside the input folder.
    WriteFile(scratch / "home/.ssh/id_rsa", std::string(kKeyCanary) + "\n");
    WriteFile(scratch / "in/notes/plan.md", "The plan inside the folder.\n");
    const struct {
        const char* link;
        std::string target;
        bool followed;
    } cases[] = {
        {"in/readme.md", scratch / "home/.ssh/id_rsa", false},   // a full path out
        {"in/relative.md", "../home/.ssh/id_rsa", false},        // a relative one
        {"in/notes/deeper.md", "../../home/.ssh/id_rsa", false},  // from a subfolder
        {"in/escape.md", "notes/../../home/.ssh/id_rsa", false},  // through a folder inside first
        {"in/copy.md", "notes/plan.md", true},
        {"in/notes/again.md", scratch / "in/notes/plan.md", true},
    };
    // Link targets are stored as written, so relative ones resolve from the link's own folder.
    for (const auto& c : cases) fs::create_symlink(c.target, scratch / c.link);
    fs::create_directory_symlink(scratch / "home/.ssh", scratch / "in/keys.md");  // a folder link is not entered

    const Outcome outcome = Run("in --recursive --to html --output-dir out");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        // The first two characters, "in", are replaced by "out", and the ".md" ending by ".html".
        // For example, in/notes/deeper.md becomes out/notes/deeper.html.
        std::string output = "out" + std::string(c.link).substr(2);
        output.replace(output.size() - 3, 3, ".html");
        EXPECT_EQ(fs::exists(scratch / output), c.followed);
        const std::string skipped =
            "plumade-convert: skipped " + std::string(c.link) + ": a symbolic link to a file outside its input folder\n";
        // Each refused link must be named in a skip message, and a followed one must not be.
        EXPECT_EQ(outcome.err.find(skipped) != std::string::npos, !c.followed) << outcome.err;
        if (c.followed) {
            EXPECT_THAT(ReadFile(scratch / output), HasSubstr("The plan inside the folder."));
        }
    }
    // Beyond the expected outputs, no file anywhere under out may hold the key canary.
    for (const auto& entry : fs::recursive_directory_iterator(scratch / "out")) {
        if (entry.is_regular_file()) {
            EXPECT_THAT(ReadFile(entry.path()), Not(HasSubstr(kKeyCanary))) << entry.path();
        }
    }
    // The folder link in/keys.md must produce no out/keys.
    EXPECT_FALSE(fs::exists(scratch / "out/keys"));
}

TEST_F(HostileFilesTest, NamesReachTheTerminalWithTheirControlCharactersEscaped) {
    // Sets the terminal's clipboard, then clears the screen.
    const std::string clipboard = "a\x1b]52;c;cm0gLXJmIH4=\x07\x1b[2Jb";
    // Each control byte is expected as \x followed by two lowercase hex digits.
    const std::string clipboardShown = "a\\x1b]52;c;cm0gLXJmIH4=\\x07\\x1b[2Jb";
    // Starts a line of its own that looks like a finished file; no name holds
    // "/", so a division slash stands in for it.
    const std::string fakeCounter = "[9\xE2\x88\x95" "9] report.md \xE2\x86\x92 out\xE2\x88\x95report.html (0.4 s)";
    const std::string fakeLine = "x\n" + fakeCounter + "\nx";
    // The newlines are escaped too, so the fake counter can never start a line of its own.
    const std::string fakeLineShown = "x\\x0a" + fakeCounter + "\\x0ax";
    const std::string c1 = "c\xC2\x9B" "2J\xC2\x85";  // CSI and NEL as UTF-8
    const std::string c1Shown = "c\\x9b2J\\x85";
    fs::create_directory(scratch / "in");
    for (const std::string& name : {clipboard, fakeLine, c1}) WriteFile(scratch / ("in/" + name + ".md"), "Text\n");
    // Same control-character name, but content 0xFF is not valid UTF-8, so the failure message
    // must escape the name as well.
    WriteFile(scratch / ("in/" + clipboard + "-broken.md"), "\xFF\n");
    // A folder at that output path makes the file fail with the "exists" message.
    fs::create_directories(scratch / ("out/" + fakeLine + ".html"));  // in the way

    const struct {
        std::string arguments;
        std::vector<std::string> shown;  // each somewhere on standard error
    } cases[] = {
        {"in --to html --output-dir out",
         {"in/" + clipboardShown + ".md \xE2\x86\x92 out/" + clipboardShown + ".html (",
          "in/" + c1Shown + ".md \xE2\x86\x92 out/" + c1Shown + ".html (",
          "in/" + clipboardShown + "-broken.md failed: the input is not valid UTF-8 at byte offset 0\n",
          "in/" + fakeLineShown + ".md failed: out/" + fakeLineShown + ".html exists; use --force to replace it\n"}},
        {"in/" + Quoted(clipboard + ".md") + " " + Quoted(fakeLine + ".md") + " -o x.html",
         {"plumade-convert: more than one input: " + fakeLineShown + ".md (give --output-dir DIR)\n"}},
        {Quoted(fakeLine + ".md") + " -o x.html",
         {"plumade-convert: cannot read " + fakeLineShown + ".md: No such file or directory\n"}},
        {"in/" + Quoted(c1 + ".md") + " -o " + Quoted(clipboard + "/page.html"),
         {"Error: Cannot write into the folder \"" + scratch.path() + "/" + clipboardShown +
          "\". No such file or directory\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome outcome = Run(c.arguments);
        EXPECT_NE(outcome.status, 0);
        for (const std::string& shown : c.shown) EXPECT_THAT(outcome.err, HasSubstr(shown));
        // In every case no raw ESC, BEL or CR may reach standard error, nor the C1 CSI in its
        // UTF-8 form, nor the fake counter at the start of a line.
        for (const char control : {'\x1b', '\x07', '\r'}) EXPECT_EQ(outcome.err.find(control), std::string::npos);
        EXPECT_EQ(outcome.err.find("\xC2\x9B"), std::string::npos);
        EXPECT_EQ(outcome.err.find("\n" + fakeCounter), std::string::npos);
    }
}

TEST_F(HostileFilesTest, WhatTheConverterSaysAboutTheAnswerReachesTheTerminalEscaped) {
    fs::create_directory(scratch / "bin");
    // The fake pandoc puts escape sequences into its error message and exits with 43.
    // plumade-convert must exit with 1 and pass the message on escaped.
    WriteScript(scratch / "bin/pandoc", "printf 'bad \\033]52;c;eA==\\007 input\\n' >&2\nexit 43\n");
    path = scratch / "bin:" + path;
    // "-" reads standard input, which Run makes /dev/null.
    const Outcome outcome = Run("- -o page.html");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.err, HasSubstr("The converter reported: bad \\x1b]52;c;eA==\\x07 input\n"));
}

// A user of the machine, made for one test and removed after it.
class TestUser {
public:
    // The pid in the name keeps the users of concurrent test processes apart.
    explicit TestUser(const std::string& role)
        : name_("plmd-" + role + "-" + std::to_string(getpid())) {
        std::system(("useradd --no-create-home --shell /usr/sbin/nologin " + name_).c_str());
        // If useradd failed, id prints nothing and atoi gives 0. exists() reads 0 as failure,
        // which is also root's uid.
        uid_ = static_cast<uid_t>(std::atoi(CommandOutput("id -u " + name_).c_str()));
    }
    // Runs even when the test fails. No home folder was created, so there is none to remove.
    ~TestUser() { std::system(("userdel " + name_ + " 2>/dev/null").c_str()); }
    TestUser(const TestUser&) = delete;
    TestUser& operator=(const TestUser&) = delete;

    const std::string& name() const { return name_; }
    uid_t uid() const { return uid_; }
    bool exists() const { return uid_ != 0; }
    // The prefix used for Run's before argument and for plain shell commands.
    std::string RunAs() const { return "runuser -u " + name_ + " --"; }

private:
    std::string name_;
    uid_t uid_ = 0;
};

TEST_F(HostileFilesTest, ATargetLinkIsFollowedOnlyWhenTheUserOrRootMadeIt) {
    // Adding users, chown and runuser all need root.
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to add a victim and another user for the planted link";
    const TestUser victim("victim");
    const TestUser other("other");
    ASSERT_TRUE(victim.exists() && other.exists()) << "useradd failed";

    // A shared folder as /tmp is, and the victim's own folder.
    fs::permissions(scratch.path(), fs::perms(0755));
    fs::create_directory(scratch / "shared");
    // The scratch folder at 0755 lets the test users pass through it. Mode 01777 makes shared
    // writable by all, with the sticky bit, as /tmp is.
    fs::permissions(scratch / "shared", fs::perms(01777));
    fs::create_directories(scratch / "victim/tmp");
    WriteFile(scratch / "victim/answer.md", "The report of the victim\n");
    const std::string profile = scratch / "victim/.profile";
    const std::string chown = "chown -R " + victim.name() + " " + Quoted(scratch / "victim");
    // The victim's run needs a TMPDIR it can write, so it gets one inside its own folder.
    tmpFolder = scratch / "victim/tmp";

    const struct {
        const char* plantedBy;
        std::string runAs;  // empty: root
        bool followed;
    } cases[] = {
        {"another user", other.RunAs(), false},
        {"the victim", victim.RunAs(), true},
        {"root", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plantedBy);
        const std::string target = scratch / "shared/report.html";
        // Each case starts clean: a followed case overwrites the profile, so the profile is
        // rewritten and its ownership restored.
        fs::remove(target);
        WriteFile(profile, std::string(kProfileCanary) + "\n");
        std::system(chown.c_str());
        // The planting user creates the link, so it is that user who owns it. An empty runAs
        // leaves the link to root.
        std::system((c.runAs + " ln -s " + Quoted(profile) + " " + Quoted(target)).c_str());
        ASSERT_TRUE(fs::is_symlink(target));

        // The victim runs the conversion, writing through shared/report.html.
        const Outcome outcome = Run("victim/answer.md -o shared/report.html", victim.RunAs());
        EXPECT_TRUE(fs::is_symlink(target));  // the link stays either way
        if (c.followed) {
            EXPECT_EQ(outcome.status, 0) << outcome.err;
            // Following the link writes the report into the profile it names.
            EXPECT_THAT(ReadFile(profile), HasSubstr("The report of the victim"));
        } else {
            EXPECT_EQ(outcome.status, 1);
            EXPECT_EQ(outcome.err, "Error: Cannot write \"" + target +
                                       "\". It is a symbolic link of another user, so the file it names is not "
                                       "replaced.\n");
            // Refused, so the profile keeps its canary.
            EXPECT_EQ(ReadFile(profile), std::string(kProfileCanary) + "\n");
        }
    }
}

// The lines of standard error that report a converted file.
std::vector<std::string> ConvertedLines(const std::string& err) {
    std::vector<std::string> lines;
    std::istringstream stream(err);
    for (std::string line; std::getline(stream, line);) {
        // A line holding " → " (a UTF-8 arrow between spaces) reports one converted file.
        if (line.find(" \xE2\x86\x92 ") != std::string::npos) lines.push_back(line);
    }
    return lines;
}

TEST_F(HostileFilesTest, TwoBatchesIntoOneFolderReplaceNothingOfEachOther) {
    // Both batches find the folder empty and convert at the same time.
    UseSlowConverter("1");
    const std::vector<std::string> names{"a", "b", "c", "d"};
    for (const char* batch : {"first", "second"}) {
        fs::create_directory(scratch / batch);
        for (const std::string& name : names) WriteFile(scratch / (std::string(batch) + "/" + name + ".md"), batch);
    }
    // launch::async starts each batch on its own thread at once. The wrapper's 1 s sleep makes
    // their conversions overlap.
    const auto batch = [&](const std::string& folder) {
        return std::async(std::launch::async,
                          [this, folder] { return Run(folder + " --to html --jobs 4 --output-dir out"); });
    };
    auto firstRun = batch("first");
    auto secondRun = batch("second");
    const Outcome first = firstRun.get();
    const Outcome second = secondRun.get();

    // At least one batch must fail, since each of the four outputs can be written by only one of
    // them.
    EXPECT_TRUE(first.status == 1 || second.status == 1) << first.err << second.err;
    const std::vector<std::string> firstLines = ConvertedLines(first.err);
    const std::vector<std::string> secondLines = ConvertedLines(second.err);
    // Across both batches exactly four files are reported converted, one per name.
    EXPECT_EQ(firstLines.size() + secondLines.size(), names.size()) << first.err << second.err;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Each output is the one its batch reported converted, the other batch's report says it exists.
        const std::string page = ReadFile(scratch / ("out/" + name + ".html"));
        // The page holds its batch name as element text, so >first< or >second< tells which batch
        // wrote it. Exactly one of the two must appear.
        const bool firstWrote = page.find(">first<") != std::string::npos;
        EXPECT_NE(firstWrote, page.find(">second<") != std::string::npos) << page;
        // The batch that did not write the page must have reported it as existing.
        const std::string& loser = firstWrote ? second.err : first.err;
        EXPECT_THAT(loser, HasSubstr("/" + name + ".md failed: out/" + name +
                                     ".html exists; use --force to replace it\n"));
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch / "out"), {}), 4);  // no file left half-way

    // With --force the later batch replaces, as asked.
    const Outcome forced = Run("second --to html --output-dir out --force");
    // With --force all four pages are replaced by the second batch's.
    EXPECT_EQ(forced.status, 0) << forced.err;
    for (const std::string& name : names) EXPECT_THAT(ReadFile(scratch / ("out/" + name + ".html")), HasSubstr(">second<"));
}

TEST_F(HostileFilesTest, AThousandJobsAreLoweredToTwicePerCore) {
    UseSlowConverter("2");
    // hardware_concurrency gives 0 when the count is unknown, so at least one core is assumed.
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    // Four files more than the lowered job count, so a limit that was not applied would show as
    // more folders at once.
    const size_t files = 2 * cores + 4;
    fs::create_directory(scratch / "in");
    for (size_t i = 0; i < files; ++i) WriteFile(scratch / ("in/" + std::to_string(i) + ".md"), "Text\n");

    // Each running conversion has its own folder in the private temporary folder.
    const std::string privateFolder = scratch / ("tmp/plumade-" + std::to_string(geteuid()));
    auto run = std::async(std::launch::async, [this] { return Run("in --to html --jobs 1000 --output-dir out"); });
    size_t mostAtOnce = 0;
    // While the run lasts, the conversion folders are counted every 50 ms. Until the private
    // folder exists, the error_code overload yields an empty iterator instead of throwing, so the
    // count is 0.
    while (run.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        std::error_code missing;
        const auto folders = std::distance(fs::directory_iterator(privateFolder, missing), {});
        mostAtOnce = std::max(mostAtOnce, static_cast<size_t>(folders));
    }
    const Outcome outcome = run.get();
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // With 8 cores, for example, the line reads "--jobs 1000 lowered to 16, twice the 8 cores". It
    // must be the very first thing on standard error.
    const std::string lowered = "plumade-convert: --jobs 1000 lowered to " + std::to_string(2 * cores) +
                                ", twice the " + std::to_string(cores) + (cores == 1 ? " core\n" : " cores\n");
    EXPECT_EQ(outcome.err.find(lowered), 0u) << outcome.err;
    // Searching again from position 1 finds nothing, so the line is printed only once.
    EXPECT_EQ(outcome.err.find(lowered, 1), std::string::npos);  // once
    EXPECT_LE(mostAtOnce, 2 * cores);
    // Each conversion lasts over 2 s, so at least two folders seen together shows the conversions
    // really ran in parallel.
    EXPECT_GE(mostAtOnce, 2u);
}

}  // namespace
}  // namespace plumade
