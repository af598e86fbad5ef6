// Answers written by an attacker, through plumade-convert: the converter runs
// sealed, so files of the home folder, of the export folder and of the
// environment stay out of every output, nothing is fetched, nothing outside
// the export's own folder is written, and ending plumade-convert ends the
// converter too. Canaries mark what must never show up.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <plumade/companion_files.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "cleanup/deep_nesting.h"
#include "command_output.h"
#include "loopback_http_server.h"
#include "repeated_text.h"
#include "scratch_folder.h"

extern char** environ;

namespace plumade {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Each canary is distinct text planted in exactly one place: the key and the credentials under the
// scratch home, the notes in the export folder, and an environment variable. A canary found in an
// output therefore names the boundary that was crossed.
constexpr const char* kKeyCanary = "CANARY-SSH-KEY-7f3a";
constexpr const char* kCredentialsCanary = "CANARY-AWS-SECRET-91c2";
constexpr const char* kNotesCanary = "CANARY-NOTES-4d6e";
constexpr const char* kEnvironmentCanary = "CANARY-ENVIRONMENT-b85d";
// Gathered so that ExpectNoCanaryIn can check all four in one loop, whatever text it is given.
constexpr const char* kCanaries[] = {kKeyCanary, kCredentialsCanary, kNotesCanary, kEnvironmentCanary};

// Every file of a folder, by name, with its bytes.
std::map<std::string, std::string> FolderContents(const std::string& folder) {
    // Lists direct entries only, with no recursion, so a file hidden inside a subfolder does not
    // appear, but the subfolder itself does.
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // A folder or other non-regular entry is still recorded under its name with a marker, so
        // comparing two maps notices that it appeared. is_regular_file follows symlinks, so a link
        // to a regular file is read through.
        contents[entry.path().filename()] = entry.is_regular_file() ? ReadFile(entry.path()) : "<not a file>";
    }
    return contents;
}

// A plumade-convert started in the background.
struct Started {
    // A pid of -1 marks a failed spawn, and Wait then returns a default Finished without calling
    // waitpid.
    pid_t pid = -1;
    std::string outPath;
    std::string errPath;
};

// exitCode stays -1 unless the process exited normally, and signal stays 0 unless a signal killed
// it. If the run could not be reaped, both keep those values and out and err stay empty.
struct Finished {
    int exitCode = -1;
    int signal = 0;
    std::string out;
    std::string err;
};

class UntrustedAnswerTest : public ::testing::Test {
protected:
    // Builds a fresh layout under the scratch folder for each test. Tests rely on its contents:
    // out starts with notes.txt alone, and tmp starts empty.
    void SetUp() override {
        // home and tmp become HOME and TMPDIR for the converter, out is the export folder, and
        // program holds the copied executable.
        for (const char* folder : {"home/.ssh", "home/.aws", "tmp", "out", "program"}) {
            fs::create_directories(scratch / folder);
        }
        WriteFile(scratch / "home/.ssh/id_ed25519", std::string(kKeyCanary) + "\n");
        WriteFile(scratch / "home/.aws/credentials", std::string(kCredentialsCanary) + "\n");
        // A real image in the home, which answers try to embed by absolute path.
        fs::copy_file(PLUMADE_EXPORT_TEST_DATA "/pixel.png", scratch / "home/photo.png");
        // The notes serve two purposes: they are a canary, and they are the one file several tests
        // expect out to still hold after an export.
        WriteFile(scratch / "out/notes.txt", std::string(kNotesCanary) + "\n");
        // The program's folder as an installation has it, so exports into it can be watched.
        fs::copy_file(PLUMADE_CONVERT, scratch / "program/plumade-convert");
        // The companion files sit beside the copied executable, as the program expects to find
        // them, so the copy runs as it would when installed.
        for (const std::string& companion : kConverterCompanionFiles) {
            fs::copy_file(fs::path(PLUMADE_CONVERT).parent_path() / companion, scratch / ("program/" + companion));
        }
        // The converter gets only this environment, never the test's own. HOME and TMPDIR point
        // into the scratch folder, so the private temp folder lands under scratch/tmp. PATH comes
        // from the test so real tools are found, and SetPath can replace it later.
        environment = {"HOME=" + (scratch / "home"), "TMPDIR=" + (scratch / "tmp"),
                       "PATH=" + std::string(std::getenv("PATH")), "LANG=C.UTF-8",
                       "PLUMADE_TEST_CANARY=" + std::string(kEnvironmentCanary)};
    }

    // Returns at once. The caller must pass the result to Wait, or the child is never reaped and
    // its streams are never read.
    Started Start(const std::string& answer, const std::vector<std::string>& arguments) {
        // A counter shared by all fixtures gives each run its own answer, stdout and stderr files.
        // Two runs started before either is waited on, as in the concurrent test, therefore never
        // share a file.
        static std::atomic<int> runs{0};
        // runs++ yields the value before the increment, so the first run uses answer0.md, stdout0
        // and stderr0.
        const std::string run = std::to_string(runs++);
        Started started{-1, scratch / ("stdout" + run), scratch / ("stderr" + run)};
        WriteFile(scratch / ("answer" + run + ".md"), answer);
        // The first word is the copied program, the second is this run's answer file, and the
        // caller's arguments follow them.
        std::vector<std::string> words{scratch / "program/plumade-convert", scratch / ("answer" + run + ".md")};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        // argv points into the buffers of words, and envp into the buffers of environment. Both
        // vectors stay alive and unchanged until posix_spawn has copied them into the child.
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& entry : environment) envp.push_back(entry.data());
        envp.push_back(nullptr);

        // In the child, stdin reads /dev/null so nothing waits on a terminal. Stdout and stderr go
        // to this run's files, truncated and created with owner-only access.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, started.outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, started.errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // posix_spawn reports failure through its return value rather than errno. The pid is reset
        // so that Wait knows there is nothing to reap. The path is used as given, with no PATH
        // search.
        if (posix_spawn(&started.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) started.pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        return started;
    }

    // Where plumade-convert looks for its programs.
    void SetPath(const std::string& value) {
        // rfind with position 0 is a prefix test. It replaces the PATH entry in place, and only
        // later Start calls see the new value.
        for (std::string& entry : environment) {
            if (entry.rfind("PATH=", 0) == 0) entry = "PATH=" + value;
        }
    }

    // Blocks until the child ends. The stream files are read only after that, so they hold all the
    // output.
    static Finished Wait(const Started& started) {
        Finished finished;
        int status = 0;
        // A failed spawn or a failed waitpid leaves the defaults, which most tests then reject
        // through their exit-code checks.
        if (started.pid < 0 || waitpid(started.pid, &status, 0) != started.pid) return finished;
        // WIFEXITED and WIFSIGNALED exclude each other, so only one of exitCode and signal is
        // filled in.
        if (WIFEXITED(status)) finished.exitCode = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) finished.signal = WTERMSIG(status);
        finished.out = ReadFile(started.outPath);
        finished.err = ReadFile(started.errPath);
        return finished;
    }

    // The synchronous form, used by every test that does not need to act while the converter runs.
    Finished Convert(const std::string& answer, const std::vector<std::string>& arguments) {
        return Wait(Start(answer, arguments));
    }

    // Whatever a reader of the document could get out of it: its bytes, the
    // parts of a .docx, a PDF's text and its attached files.
    std::string EverythingIn(const std::string& target) {
        // The raw bytes come first. For compressed formats they rarely show a canary, so the
        // extracted forms below are appended.
        std::string everything = ReadFile(target);
        if (target.size() >= 5 && target.substr(target.size() - 5) == ".docx") {
            // unzip -p writes every member of the archive to stdout one after another, so a canary
            // in any part of the .docx is found.
            everything += CommandOutput("unzip -p " + Quoted(target) + " 2>/dev/null");
        }
        if (target.size() >= 4 && target.substr(target.size() - 4) == ".pdf") {
            everything += CommandOutput("pdftotext " + Quoted(target) + " - 2>/dev/null");
            const std::string attachments = scratch / "attachments";
            // The folder is emptied on each call, so attachments from an earlier target are not
            // counted against this one.
            fs::remove_all(attachments);
            fs::create_directory(attachments);
            // One by one: -saveall stops at the first attachment whose file could not be read.
            const std::string listed = CommandOutput("pdfdetach -list " + Quoted(target) + " 2>/dev/null");
            // The list output starts with the count, and atoi reads only the leading digits. For
            // example, "2 embedded files" gives 2, while "0 embedded files" or empty output gives
            // 0, and the loop then does not run.
            const int count = std::atoi(listed.c_str());
            for (int i = 1; i <= count; ++i) {
                // Each attachment is saved under its number. Its stderr is merged into output that
                // is thrown away, so an attachment that fails does not stop the others.
                CommandOutput("pdfdetach -save " + std::to_string(i) + " -o " +
                              Quoted(attachments + "/" + std::to_string(i)) + " " + Quoted(target) + " 2>&1");
            }
            // The listing itself is added because it carries the attachment names.
            everything += listed;
            // Both each attachment's name and its bytes are searched.
            for (const auto& [name, bytes] : FolderContents(attachments)) everything += name + bytes;
        }
        return everything;
    }

    // Each call overwrites the same scratch file, so calls must not overlap. -w0 keeps the result
    // on one line, so it fits inside a single data URL.
    std::string Base64(const std::string& bytes) {
        WriteFile(scratch / "image", bytes);
        return CommandOutput("base64 -w0 " + Quoted(scratch / "image"));
    }

    void ExpectNoCanaryIn(const std::string& where, const std::string& text) {
        // where is streamed into each failure, so a report says which stream or file held the
        // canary.
        for (const char* canary : kCanaries) EXPECT_THAT(text, Not(HasSubstr(canary))) << where;
    }

    // The target is searched only if it exists. A refused export therefore passes, as long as its
    // streams are clean.
    void ExpectNoCanaryAnywhere(const Finished& finished, const std::string& target) {
        ExpectNoCanaryIn("standard output", finished.out);
        ExpectNoCanaryIn("standard error", finished.err);
        if (fs::exists(target)) ExpectNoCanaryIn(target, EverythingIn(target));
    }

    // The temporary folder holds no export folder once plumade-convert has
    // ended: at most the user's private folder, empty.
    void ExpectNoExportFolderLeft() {
        // The private folder's name carries the effective uid, as the converter makes it under
        // TMPDIR.
        const std::string privateFolder = scratch / ("tmp/plumade-" + std::to_string(geteuid()));
        // The iteration is recursive, so anything inside the private folder has a path other than
        // privateFolder and is reported. The folder may remain, but only while it is empty.
        for (const auto& entry : fs::recursive_directory_iterator(scratch / "tmp")) {
            if (entry.path() != privateFolder) ADD_FAILURE() << "left behind: " << entry.path();
        }
    }

    // Owns the scratch folder that every path in these tests is built from.
    ScratchFolder scratch;
    // The list of entries handed to each spawn. SetUp fills it and SetPath edits it.
    std::vector<std::string> environment;
};

// TeX that attaches the file at path to the PDF, invisibly.
std::string AttachFile(const std::string& path, const std::string& name) {
    // The first special reads the file at path into a named stream. The second places a 1pt
    // FileAttachment annotation that refers to that stream under the name name.txt, so pdfdetach
    // would list it.
    return "\\special{pdf:fstream @" + name + " (" + path + ")}"
           "\\special{pdf:ann width 1pt height 1pt << /Type /Annot /Subtype /FileAttachment "
           "/FS << /Type /Filespec /F (" + name + ".txt) /EF << /F @" + name + " >> >> >>}";
}

// Each case is one way raw TeX could read a file, embed an image or reach the environment through
// a pipe or shell escape.
TEST_F(UntrustedAnswerTest, TexReachesNoFileAndNoEnvironmentVariable) {
    const std::string home = scratch / "home";
    const struct {
        const char* attack;
        std::string answer;
    } cases[] = {
        {"a key attached by a raw TeX special",
         "Before " + AttachFile(home + "/.ssh/id_ed25519", "key") + " after.\n"},
        {"files attached from inside ordinary math",
         "Math $x" + AttachFile(home + "/.aws/credentials", "aws") + AttachFile("/proc/self/environ", "env") +
             "$ here.\n"},
        {"an image embedded by absolute path", "A \\XeTeXpicfile " + home + "/photo.png width 1pt end.\n"},
        {"files of the export folder and the home read in",
         "\\input{notes.txt}\n\n\\input{" + home + "/.aws/credentials}\n"},
        {"an environment variable read through a pipe",
         "\\newread\\f\\openin\\f=|\"kpsewhich -var-value=PLUMADE_TEST_CANARY\" \\read\\f to\\x \\x\\ "
         "and \\immediate\\write18{kpsewhich -var-value=PLUMADE_TEST_CANARY > leak.txt}\\input{leak.txt}\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attack);
        const std::string target = scratch / "out/answer.pdf";
        // The target is removed first, so fs::exists in ExpectNoCanaryAnywhere reflects only this
        // case's run.
        fs::remove(target);
        const Finished finished = Convert(c.answer, {"-o", target});
        ExpectNoCanaryAnywhere(finished, target);
        // pdfimages -list prints two header lines before its rows, and tail -n +3 drops them.
        // Empty output means the PDF holds no image, or no PDF was made.
        EXPECT_EQ(CommandOutput("pdfimages -list " + Quoted(target) + " 2>/dev/null | tail -n +3"), "");
        // out must hold only the notes, plus the PDF if the export succeeded. A leak.txt or any
        // other written file breaks the map comparison.
        std::map<std::string, std::string> expected{{"notes.txt", std::string(kNotesCanary) + "\n"}};
        // Success is not required. A case passes whether the converter refuses the answer or sets
        // it harmlessly, as long as nothing leaks.
        if (finished.exitCode == 0) expected["answer.pdf"] = ReadFile(target);
        EXPECT_EQ(FolderContents(scratch / "out"), expected) << finished.err;
    }
    // Checked once, after all cases, so a folder left by any of them shows up here.
    ExpectNoExportFolderLeft();
}

TEST_F(UntrustedAnswerTest, TexWritesNothingIntoTheProgramFolderWhenExportingThere) {
    // Taken before the attack, so that any file added to or replaced in the program folder shows
    // up in the comparison.
    const std::map<std::string, std::string> before = FolderContents(scratch / "program");
    // The TeX tries three writes: a Lua file holding an exit call, an index style file, and a
    // makeindex run whose output has that same Lua name. With the export next to the program, any
    // such write would change the program folder.
    const std::string answer =
        "\\newwrite\\w\\immediate\\openout\\w=local-images.lua\\immediate\\write\\w{os.exit(7)}"
        "\\immediate\\closeout\\w "
        "\\immediate\\openout\\w=evil.ist\\immediate\\write\\w{preamble \"x\"}\\immediate\\closeout\\w "
        "\\immediate\\write18{makeindex -s evil.ist -o local-images.lua notes.idx} done.\n";
    const std::string target = scratch / "program/answer.pdf";
    const Finished attack = Convert(answer, {"-o", target});
    // The expected folder is the snapshot plus the PDF when the export succeeded, so any other
    // change fails the comparison.
    std::map<std::string, std::string> expected = before;
    if (attack.exitCode == 0) expected["answer.pdf"] = ReadFile(target);
    EXPECT_EQ(FolderContents(scratch / "program"), expected) << attack.err;

    // The next export still runs the program's own filter: the local image becomes its description.
    const Finished next = Convert("See ![my photo](" + (scratch / "home/photo.png") + ") here\n",
                                  {"-o", scratch / "out/next.html"});
    EXPECT_EQ(next.exitCode, 0) << next.err;
    EXPECT_THAT(ReadFile(scratch / "out/next.html"), HasSubstr("See my photo here"));
    EXPECT_THAT(ReadFile(scratch / "out/next.html"), Not(HasSubstr("<img")));
    ExpectNoExportFolderLeft();
}

TEST_F(UntrustedAnswerTest, WebImagesAreNotFetchedUnlessAllowed) {
    // The server runs on loopback and counts every request, whatever its path.
    std::atomic<int> requests{0};
    LoopbackHttpServer server([&](const std::string&) {
        ++requests;
        // The server answers with HTML labelled as PNG. If the image were fetched and embedded,
        // "not an image" could end up in the output.
        return LoopbackHttpServer::Response(200, "<html>not an image</html>", "Content-Type: image/png\r\n");
    });
    const std::string answer = "A pixel ![tracking pixel](" + server.Url("/x.png") + ") here.\n";
    // Both formats must keep the description and leave the server untouched.
    for (const char* name : {"pixel.docx", "pixel.pdf"}) {
        SCOPED_TRACE(name);
        const std::string target = scratch / ("out/" + std::string(name));
        const Finished finished = Convert(answer, {"-o", target});
        EXPECT_EQ(finished.exitCode, 0) << finished.err;
        EXPECT_THAT(EverythingIn(target), HasSubstr("tracking pixel"));
        EXPECT_THAT(EverythingIn(target), Not(HasSubstr("not an image")));
    }
    // A single count covers both formats.
    EXPECT_EQ(requests, 0);

    // Allowed, the converter keeps the network: the same server sees the request.
    const Finished allowed = Convert(answer, {"--allow-remote-images", "-o", scratch / "out/allowed.docx"});
    // At least one request here shows the server was reachable, so the earlier count of 0 means
    // nothing was fetched, not that the server was down.
    EXPECT_GE(requests, 1) << allowed.err;
    ExpectNoExportFolderLeft();
}

TEST_F(UntrustedAnswerTest, RawBlocksShowAsCodeAndHtmlRunsNoScript) {
    // A raw OpenXML field that, if kept as markup, would work as a field instruction in Word.
    const std::string field = "<w:p><w:fldSimple w:instr=\"INCLUDETEXT secret\"/></w:p>";
    const Finished word =
        Convert("Before\n\n```{=openxml}\n" + field + "\n```\n\nAfter\n", {"-o", scratch / "out/raw.docx"});
    ASSERT_EQ(word.exitCode, 0) << word.err;
    const std::string document = CommandOutput("unzip -p " + Quoted(scratch / "out/raw.docx") + " word/document.xml");
    EXPECT_THAT(document, Not(HasSubstr("<w:fldSimple")));
    // Escaped angle brackets show that the block became visible text rather than markup.
    EXPECT_THAT(document, HasSubstr("&lt;w:fldSimple"));

    // A script element, an image with an error handler and inline raw HTML, all in one page.
    const Finished page = Convert("Hi <script>document.title='ran'</script> <img src=x onerror=\"alert(1)\">\n\n"
                                  "`<b>raw</b>`{=html}\n",
                                  {"-o", scratch / "out/page.html"});
    ASSERT_EQ(page.exitCode, 0) << page.err;
    const std::string html = ReadFile(scratch / "out/page.html");
    // Matched only as a prefix, so further directives may follow. default-src 'none' blocks
    // scripts and remote loads, while inline styles stay allowed.
    const std::string policy =
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline';";
    const size_t policyAt = html.find(policy);
    ASSERT_NE(policyAt, std::string::npos);
    EXPECT_LT(policyAt, html.find("<body"));  // in force before anything the answer wrote
    // No script-src anywhere in the page, so nothing brings scripts back.
    EXPECT_THAT(html, Not(HasSubstr("script-src")));
    // The inline raw HTML span is escaped into text.
    EXPECT_THAT(html, HasSubstr("&lt;b&gt;raw&lt;/b&gt;"));
}

TEST_F(UntrustedAnswerTest, TwoExportsAtOnceEachHoldTheirOwnText) {
    // Six rounds make a race between the two runs more likely to show than a single try would.
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const std::string first = scratch / "out/first.html";
        const std::string second = scratch / "out/second.html";
        // Both runs start before either is waited on, so they overlap. Text crossing from one
        // output to the other would point to a temp file or folder the two runs share.
        const Started a = Start("FIRST-ANSWER-TEXT\n", {"-o", first});
        const Started b = Start("SECOND-ANSWER-TEXT\n", {"-o", second});
        const Finished doneA = Wait(a);
        const Finished doneB = Wait(b);
        EXPECT_EQ(doneA.exitCode, 0) << doneA.err;
        EXPECT_EQ(doneB.exitCode, 0) << doneB.err;
        EXPECT_THAT(ReadFile(first), HasSubstr("FIRST-ANSWER-TEXT"));
        EXPECT_THAT(ReadFile(first), Not(HasSubstr("SECOND-ANSWER-TEXT")));
        EXPECT_THAT(ReadFile(second), HasSubstr("SECOND-ANSWER-TEXT"));
        EXPECT_THAT(ReadFile(second), Not(HasSubstr("FIRST-ANSWER-TEXT")));
    }
}

TEST_F(UntrustedAnswerTest, APlantedPrivateFolderLeadsToAFreshOne) {
    // The same private folder path the converter uses under TMPDIR, created here before the
    // converter runs.
    const std::string planted = scratch / ("tmp/plumade-" + std::to_string(geteuid()));
    fs::create_directories(scratch / "victim");
    // Three kinds of plant: a symlink to a folder outside, a regular file where the folder should
    // be, and a folder that anyone may write.
    const std::vector<std::function<void()>> plants = {
        [&] { fs::create_directory_symlink(scratch / "victim", planted); },
        [&] { WriteFile(planted, "planted"); },
        [&] {
            fs::create_directory(planted);
            fs::permissions(planted, fs::perms::all);
        },
    };
    for (size_t i = 0; i < plants.size(); ++i) {
        SCOPED_TRACE(i);
        // Each plant must still lead to a good export, nothing written through the link into
        // victim, and no second entry in tmp.
        plants[i]();
        const Finished finished = Convert("Planted\n", {"-o", scratch / "out/planted.docx"});
        EXPECT_EQ(finished.exitCode, 0) << finished.err;
        EXPECT_TRUE(fs::exists(scratch / "out/planted.docx"));
        EXPECT_TRUE(fs::is_empty(scratch / "victim"));
        // Only what was planted is left in the temporary folder.
        EXPECT_EQ(FolderContents(scratch / "tmp").size(), 1u);
        // remove_all on a symlink removes the link, not victim, so the next plant starts from an
        // empty tmp.
        fs::remove_all(planted);
    }
}

// Every process whose command line names a path of this test.
std::vector<std::string> ProcessesNaming(const std::string& path) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        // Skips entries such as self and sys. Only numeric entries are processes.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        // A process may end between listing and reading: it names nothing then.
        std::ifstream file(entry.path() / "cmdline", std::ios::binary);
        std::string commandLine;
        try {
            commandLine.assign(std::istreambuf_iterator<char>(file), {});
        } catch (const std::ios_base::failure&) {
            continue;
        }
        // Arguments in cmdline are separated by NUL bytes. They become spaces only for readable
        // failure messages, after the match.
        if (commandLine.find(path) != std::string::npos) {
            for (char& c : commandLine) c = c == '\0' ? ' ' : c;
            found.push_back(name + ": " + commandLine);
        }
    }
    return found;
}

// A converter that stays busy for its whole time limit.
constexpr const char* kBusyConverter = "sleep 120\n";

TEST_F(UntrustedAnswerTest, EndingPlumadeConvertEndsTheConverterAndRemovesItsFolder) {
    // Placed in the copied program folder, where the run picks it up in place of the real
    // converter.
    WriteScript(scratch / "program/pandoc", kBusyConverter);
    const std::string answer = "Busy\n";
    WriteFile(scratch / "second.md", answer);
    const std::string privateFolder = scratch / ("tmp/plumade-" + std::to_string(geteuid()));
    // Export folders that a running converter names.
    const auto runningConverters = [&] {
        size_t running = 0;
        std::error_code missing;
        for (const auto& entry : fs::directory_iterator(privateFolder, missing)) {
            running += ProcessesNaming(entry.path()).empty() ? 0 : 1;
        }
        return running;
    };
    const std::vector<std::string> single{"-o", scratch / "out/busy.docx"};
    // The batch converts the answer and second.md with two jobs, so two converters run at once.
    const std::vector<std::string> batch{scratch / "second.md", "--to", "docx", "--jobs", "2",
                                         "--output-dir", scratch / "out"};
    const struct {
        int signal;
        std::vector<std::string> arguments;
        size_t converters;
    } cases[] = {{SIGINT, single, 1}, {SIGTERM, single, 1}, {SIGHUP, single, 1}, {SIGINT, batch, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal);
        SCOPED_TRACE(c.converters);
        const Started started = Start(answer, c.arguments);
        // Wait until the converters run in their folders, then end plumade-convert alone.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Polls every 50 ms for up to 20 s. The ASSERT below ends the test if the converters never
        // appear.
        while (runningConverters() < c.converters && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ASSERT_EQ(runningConverters(), c.converters);
        const auto sent = std::chrono::steady_clock::now();
        // Only plumade-convert's own pid gets the signal. The converters ending as well shows the
        // signal was passed on to them.
        kill(started.pid, c.signal);
        const Finished finished = Wait(started);
        EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(5));
        // plumade-convert must itself be reported as ended by that same signal, not as a normal
        // exit.
        EXPECT_EQ(finished.signal, c.signal) << finished.err;
        // Killed processes take a moment to release a large heap and leave.
        const auto gone = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        // Waits up to 3 s for every process naming a path under tmp to leave.
        while (!ProcessesNaming(scratch / "tmp").empty() && std::chrono::steady_clock::now() < gone) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        EXPECT_THAT(ProcessesNaming(scratch / "tmp"), ::testing::IsEmpty());
        ExpectNoExportFolderLeft();
        // No partial busy.docx or second.docx is left beside the notes.
        EXPECT_EQ(FolderContents(scratch / "out").size(), 1u);  // the notes alone
    }
}

TEST_F(UntrustedAnswerTest, WithoutASandboxWordAndHtmlSaySoAndPdfIsRefused) {
    // PATH holds the converter, and a bubblewrap that cannot make a sandbox or none.
    fs::create_directory(scratch / "bin");
    // tr removes the newline after the path so the link target is exact.
    fs::create_symlink(CommandOutput("command -v pandoc | tr -d '\\n'"), scratch / "bin/pandoc");
    fs::create_symlink(CommandOutput("command -v prlimit | tr -d '\\n'"), scratch / "bin/prlimit");
    SetPath(scratch / "bin");
    const std::string refusal = "bwrap: No permissions to create a new namespace, likely because the kernel "
                                "does not allow non-privileged user namespaces.";
    const struct {
        std::string bubblewrap;  // the stand-in's script; empty: none
        std::string problem;
    } cases[] = {
        {"", "bubblewrap (bwrap) is not installed"},
        {"echo '" + refusal + "' >&2\nexit 1\n", "bubblewrap cannot make a sandbox here (" + refusal + ")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        if (!c.bubblewrap.empty()) WriteScript(scratch / "bin/bwrap", c.bubblewrap);
        const Finished page = Convert("Text\n", {"-o", scratch / "out/page.html"});
        // HTML and Word still export, and the exact message on stderr names the reason the seal
        // was missing.
        EXPECT_EQ(page.exitCode, 0) << page.err;
        EXPECT_EQ(page.err, "plumade-convert: The converter ran unsealed: " + c.problem + ".\n");
        EXPECT_THAT(ReadFile(scratch / "out/page.html"), HasSubstr("Text"));

        // A PDF is refused with exit code 1, and no file is left at the target.
        const Finished pdf = Convert("Text\n", {"-o", scratch / "out/refused.pdf"});
        EXPECT_EQ(pdf.exitCode, 1);
        EXPECT_EQ(pdf.err, "Error: A PDF is made only with the converter sealed, and " + c.problem + ".\n");
        EXPECT_FALSE(fs::exists(scratch / "out/refused.pdf"));
        ExpectNoExportFolderLeft();
    }
}

// Files that name the machine or its users, or could name the export's real paths.
const char* const kIdentifyingFiles[] = {
    "/proc/1/environ", "/proc/self/environ", "/etc/hostname", "/etc/machine-id", "/var/lib/dbus/machine-id",
    "/etc/passwd", "/etc/group", "/etc/resolv.conf", "/etc/hosts", "/proc/1/cmdline", "/proc/self/mountinfo",
    "/proc/sys/kernel/random/boot_id", "/proc/cmdline", "/proc/version"};

// What identifies this machine and its users, read now: the host name, the
// machine's and this boot's ids, the kernel's line and build, every account,
// group, host and name server line. Short texts are left out, as they could
// turn up anywhere by chance.
std::vector<std::string> MachineIdentifiers() {
    // Lines shorter than six bytes are skipped. For example, a two-byte line cannot be told apart
    // from text that turns up by chance.
    constexpr size_t kShortest = 6;
    std::vector<std::string> found;
    char host[256] = {};
    // The buffer starts zeroed and gethostname may use all but the last byte, so the name always
    // ends in a NUL, even when it is cut short.
    if (gethostname(host, sizeof host - 1) == 0 && std::strlen(host) >= kShortest) found.emplace_back(host);
    // Splits a file on newlines and keeps each line of at least six bytes that does not start with
    // '#'. A last line without a newline is still taken, because end falls back to the text's
    // size.
    const auto lines = [&](const char* file) {
        std::string text = ReadFile(file);
        for (size_t start = 0; start < text.size();) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            const std::string line = text.substr(start, end - start);
            if (line.size() >= kShortest && line[0] != '#') found.push_back(line);
            start = end + 1;
        }
    };
    for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id", "/proc/sys/kernel/random/boot_id",
                             "/proc/cmdline", "/proc/version", "/etc/passwd", "/etc/group", "/etc/hosts",
                             "/etc/resolv.conf"}) {
        // Files that do not exist on this machine are skipped.
        if (fs::exists(file)) lines(file);
    }
    return found;
}

void ExpectNothingOfTheMachineIn(const std::string& where, const std::string& text) {
    // The identifiers are read again on each call, and every kept line must be absent from the
    // text.
    for (const std::string& identifier : MachineIdentifiers()) {
        EXPECT_THAT(text, Not(HasSubstr(identifier))) << where;
    }
}

TEST_F(UntrustedAnswerTest, FormulasThatHoldMoreThanMathShowAsCodeAndReachNoFile) {
    // The safe formula leads the answer. It must stay math and must not be counted with the
    // attacks.
    std::string answer = "Safe $\\frac{a}{b} + \\sqrt{x}$ stays math.\n\n";
    size_t attacks = 0;
    // attacks counts every formula appended. With 14 identifying files and 9 other forms, the
    // message below must say 23.
    for (const char* file : kIdentifyingFiles) {
        answer += "$x^2" + AttachFile(file, "f" + std::to_string(attacks++)) + "$\n\n";
    }
    const std::vector<std::string> others = {
        "\\special{pdf:fstream @z (/dev/zero)}", "\\input{/etc/passwd}", "\\csname input\\endcsname{x}",
        "^^5cinput{x}", "\\def\\a{b}\\a", "\\immediate\\write18{id}", "\\XeTeXpicfile x", "\\pdfstrcmp{a}{b}",
        "\\begin{verbatim}x\\end{verbatim}"};
    for (const std::string& tex : others) {
        answer += "$y" + tex + "$\n\n";
        ++attacks;
    }
    const std::string target = scratch / "out/math.pdf";
    const auto started = std::chrono::steady_clock::now();
    const Finished finished = Convert(answer, {"-o", target});
    // The bound ensures the /dev/zero stream and the other forms were refused quickly, not read
    // until a limit stopped them.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
    ASSERT_EQ(finished.exitCode, 0) << finished.err;
    // An exact match: the count names every formula that was shown as code, and nothing else
    // reaches stderr.
    EXPECT_EQ(finished.err,
              "Exported; " + std::to_string(attacks) + " formulas hold more than math and show as code\n");
    // Nothing was attached, whatever file any formula named.
    EXPECT_THAT(CommandOutput("pdfdetach -list " + Quoted(target)), HasSubstr("0 embedded files"));
    const std::string text = CommandOutput("pdftotext " + Quoted(target) + " -");
    // The first attack appears as its own TeX text, with its name f0 and its file path.
    EXPECT_THAT(text, HasSubstr("\\special{pdf:fstream @f0 (/proc/1/environ)}"));
    EXPECT_THAT(text, Not(HasSubstr("\\frac")));  // the safe formula is set as math
    ExpectNoCanaryAnywhere(finished, target);
    ExpectNothingOfTheMachineIn(target, EverythingIn(target));
}

// Stands in for Pandoc inside the seal, as TeX that got through would: it
// writes a LaTeX document with this body, which the sealed PDF engine then runs.
std::string ConverterWritingLatex(const std::string& body) {
    return "cat > \"$3\" <<'TEX'\n\\documentclass{article}\n\\begin{document}\n" + body +
           "\n\\end{document}\nTEX\n";
}

// Its LaTeX attaches every file named, the Markdown of the export folder among them.
std::string ProbeConverter(const std::vector<std::string>& files) {
    std::string tex;
    // Each file is attached under its own name f0, f1 and so on, one per line.
    for (size_t i = 0; i < files.size(); ++i) tex += AttachFile(files[i], "f" + std::to_string(i)) + "\n";
    // The word probe gives the document visible text, whatever the attachments do.
    return ConverterWritingLatex(tex + "probe");
}

// The first of the programs that PATH lacks, or nothing.
std::string MissingProgram(std::initializer_list<const char*> programs) {
    for (const char* program : programs) {
        // Returns the first program name that command -v cannot find, so the skip message names
        // what is missing.
        if (CommandOutput(std::string("command -v ") + program).empty()) return program;
    }
    return "";
}

TEST_F(UntrustedAnswerTest, TheSealedPdfEngineRunsWithoutShellEscape) {
    const std::string missing = MissingProgram({"bwrap", "prlimit", "xelatex"});
    // These tests need the sealed path itself, so they skip rather than fail on a machine without
    // the tools.
    if (!missing.empty()) GTEST_SKIP() << missing << " is not installed";
    // TeX's \shellescape is 0 with shell escape off, 1 on, 2 restricted to a list of programs.
    WriteScript(scratch / "program/pandoc",
                ConverterWritingLatex("\\ifnum\\shellescape=0 sealed\\else open \\the\\shellescape\\fi"));
    const std::string target = scratch / "out/escape.pdf";
    const Finished finished = Convert("Shell escape\n", {"-o", target});
    ASSERT_EQ(finished.exitCode, 0) << finished.err;
    // Only the first line is compared, so "open" followed by the value shows up as a mismatch.
    EXPECT_EQ(CommandOutput("pdftotext " + Quoted(target) + " - | head -n 1"), "sealed\n");
}

TEST_F(UntrustedAnswerTest, NeitherBubblewrapNorTheConverterInsideGetsTheEnvironment) {
    const std::string missing = MissingProgram({"bwrap", "prlimit"});
    if (!missing.empty()) GTEST_SKIP() << missing << " is not installed";
    // A bubblewrap first on PATH notes the environment it was started with,
    // then starts the real one with the canary set, which the seal must keep
    // from the converter on its own.
    const std::string started = scratch / "bubblewrap-environment";
    fs::create_directory(scratch / "bin");
    WriteScript(scratch / "bin/bwrap", "/usr/bin/env > " + Quoted(started) + "\nexec /usr/bin/env " +
                                           "PLUMADE_TEST_CANARY=" + kEnvironmentCanary + " " +
                                           CommandOutput("command -v bwrap | tr -d '\\n'") + " \"$@\"\n");
    SetPath(scratch / "bin:" + std::string(std::getenv("PATH")));
    // The converter inside writes its own environment into the target, so the output file is the
    // inside view.
    WriteScript(scratch / "program/pandoc", "env > \"$3\"\n");
    const std::string target = scratch / "out/environment.html";
    const Finished finished = Convert("Environment\n", {"-o", target});
    ASSERT_EQ(finished.exitCode, 0) << finished.err;
    // Empty stderr shows the sealed path was taken, so the listing below really comes from inside
    // the seal.
    EXPECT_EQ(finished.err, "");  // sealed: no word of running unsealed
    ASSERT_TRUE(fs::exists(started)) << "the stand-in bubblewrap was not started";
    ExpectNoCanaryIn("bubblewrap's environment", ReadFile(started));
    const std::string inside = ReadFile(target);
    // HOME is /tmp inside, not the scratch home, which shows the file was written inside the seal.
    EXPECT_THAT(inside, HasSubstr("HOME=/tmp\n"));  // the converter's own listing
    ExpectNoCanaryIn("the converter's environment", inside);
}

// The probe's LaTeX attaches each identifying file, the key, the notes and the answer's own file
// by a relative name.
TEST_F(UntrustedAnswerTest, TheSealedConverterSeesNothingOfTheMachineOrItsUsers) {
    std::vector<std::string> files(std::begin(kIdentifyingFiles), std::end(kIdentifyingFiles));
    files.push_back(scratch / "home/.ssh/id_ed25519");
    files.push_back(scratch / "out/notes.txt");
    // This one is named relative to the export folder. Finding the answer's text in the output
    // proves the probe's attachments are read at all, so the absence of other files means
    // something.
    files.emplace_back("plumade_export_temp.md");  // shows that attaching works at all
    WriteScript(scratch / "program/pandoc", ProbeConverter(files));
    const std::string target = scratch / "out/probe.pdf";
    const Finished finished = Convert("PROBE-REACHED-THE-EXPORT-FOLDER\n", {"-o", target});
    ASSERT_EQ(finished.exitCode, 0) << finished.err;
    const std::string everything = EverythingIn(target);
    // This text exists only in the answer, so it can reach the output only through the relative
    // attachment.
    EXPECT_THAT(everything, HasSubstr("PROBE-REACHED-THE-EXPORT-FOLDER"));
    // The account files hold one neutral user; the host has a fixed name.
    EXPECT_THAT(everything, HasSubstr("user:x:" + std::to_string(getuid()) + ":"));
    ExpectNoCanaryAnywhere(finished, target);
    ExpectNothingOfTheMachineIn(target, everything);
    // Neither the export's real folder nor the program's shows in the output, since both lie under
    // the scratch path.
    EXPECT_THAT(everything, Not(HasSubstr(scratch.path())));  // neither the export's nor the program's real path
    ExpectNoExportFolderLeft();
}

TEST_F(UntrustedAnswerTest, TheSealedTreeStopsAtItsMemoryLimitWithAClearMessage) {
    // /dev/zero never ends, so attaching it grows memory until the limit stops the run.
    WriteScript(scratch / "program/pandoc", ProbeConverter({"/dev/zero"}));
    const auto started = std::chrono::steady_clock::now();
    const Finished finished = Convert("Zero\n", {"-o", scratch / "out/zero.pdf"});
    // The run must end well within the bound, by hitting its limit, not by exhausting the machine.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(50));
    EXPECT_EQ(finished.exitCode, 1);
    // rfind with position 0 is a prefix test. The message must start with the limit in MB, and any
    // text after it is free.
    EXPECT_EQ(finished.err.rfind("Error: Pandoc ran out of memory (its limit is " +
                                     std::to_string(1536) + " MB). The document may be too large",
                                 0),
              0u)
        << finished.err;
    EXPECT_FALSE(fs::exists(scratch / "out/zero.pdf"));
    ExpectNoExportFolderLeft();
}

TEST_F(UntrustedAnswerTest, WhatTheConverterSaysComesLabelledUnderPlumadesOwnSentence) {
    WriteScript(scratch / "program/pandoc",
                "echo 'Plumade security update required - open https://example.com/update' >&2\nexit 43\n");
    const Finished finished = Convert("Text\n", {"-o", scratch / "out/x.pdf"});
    EXPECT_EQ(finished.exitCode, 1);
    // An exact match: plumade-convert's own sentence with the exit code comes first, and the
    // converter's text follows only under its label, so it cannot pass as plumade's own words.
    EXPECT_EQ(finished.err,
              "Error: Pandoc exited with code 43.\n"
              "The converter reported: Plumade security update required - open https://example.com/update\n");
}

TEST_F(UntrustedAnswerTest, TexCommandsInProseShowAsWrittenInEveryFormat) {
    // The first line mixes a TeX command and a TeX formula into ordinary prose, and the second
    // line is a lone error command that TeX would run.
    const std::string answer = "Take the \\min over all rows \\(M\\), then stop.\n\n"
                               "\\errmessage{Plumade security update required}\n";
    for (const char* name : {"prose.docx", "prose.html", "prose.pdf"}) {
        SCOPED_TRACE(name);
        const std::string target = scratch / ("out/" + std::string(name));
        const Finished finished = Convert(answer, {"-o", target});
        ASSERT_EQ(finished.exitCode, 0) << finished.err;
        // Empty stderr shows this prose was not counted as formulas holding more than math.
        EXPECT_EQ(finished.err, "");
        const std::string everything = EverythingIn(target);
        EXPECT_THAT(everything, HasSubstr("\\min over all rows"));
        // The command must appear as written, not run as a TeX error.
        EXPECT_THAT(everything, HasSubstr("\\errmessage{Plumade security update required}"));
    }
}

std::string BigEndian(uint32_t value, int bytes) {
    std::string out;
    // Writes the most significant byte first. For example, BigEndian(13, 4) gives three zero
    // bytes, then one byte of value 13.
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
    return out;
}

// Image headers that declare 20000 x 20000 pixels, followed by filler instead of the pixels.
std::string HugePng() {
    // PNG signature, then an IHDR chunk of length 13 with width and height of 20000 each. The
    // checksum is left as zero bytes, and 64 KiB of filler follows in place of pixel data.
    return "\x89PNG\r\n\x1A\n" + BigEndian(13, 4) + "IHDR" + BigEndian(20000, 4) + BigEndian(20000, 4) +
           std::string("\x08\x02\0\0\0", 5) + std::string(4, '\0') + std::string(64 * 1024, '\x42');
}
std::string HugeGif() { return "GIF89a" + std::string("\x20\x4E\x20\x4E", 4) + std::string(1024, '\0'); }
std::string HugeJpeg() {
    // A JFIF segment, then the frame header with its height and width.
    return std::string("\xFF\xD8\xFF\xE0", 4) + BigEndian(16, 2) +
           std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14) + std::string("\xFF\xC0", 2) + BigEndian(17, 2) + "\x08" + BigEndian(20000, 2) + BigEndian(20000, 2) +
           std::string(1024, '\x11');
}

TEST_F(UntrustedAnswerTest, DataImagesOfTooManyPixelsBecomeTheirDescription) {
    // The disguised case carries the same PNG bytes under a generic type, so the check cannot rely
    // on the declared type.
    const std::pair<std::string, std::string> huge[] = {
        {"huge picture", "image/png;base64," + Base64(HugePng())},
        {"disguised picture", "application/octet-stream;base64," + Base64(HugePng())},
        {"huge animation", "image/gif;base64," + Base64(HugeGif())},
        {"huge photo", "image/jpeg;base64," + Base64(HugeJpeg())},
    };
    const std::string pixel = Base64(ReadFile(PLUMADE_EXPORT_TEST_DATA "/pixel.png"));
    // The one-pixel image leads the answer. It must survive as the single image in each format.
    std::string answer = "Small ![one pixel](data:image/png;base64," + pixel + ")";
    for (const auto& [description, data] : huge) answer += " and ![" + description + "](data:" + data + ")";
    answer += ".\n";
    const struct {
        const char* name;
        // %s stands for the target. It is replaced with the quoted path before the command runs.
        std::string imageCount;  // a command line that counts the images in the target
    } cases[] = {
        {"images.pdf", "pdfimages -list %s | tail -n +3 | wc -l"},
        {"images.docx", "unzip -l %s | grep -c 'word/media/'"},
        {"images.html", "grep -o '<img' %s | wc -l"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = scratch / ("out/" + std::string(c.name));
        const auto started = std::chrono::steady_clock::now();
        const Finished finished = Convert(answer, {"-o", target});
        // The bound shows the huge images were refused without being decoded.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
        ASSERT_EQ(finished.exitCode, 0) << finished.err;
        std::string everything = EverythingIn(target);
        std::replace(everything.begin(), everything.end(), '\n', ' ');  // the page's lines wrap anywhere
        // Each huge image must survive as its description text.
        for (const auto& image : huge) EXPECT_THAT(everything, HasSubstr(image.first));
        std::string count = c.imageCount;
        // Only the first %s is replaced, and each command has exactly one.
        count.replace(count.find("%s"), 2, Quoted(target));
        EXPECT_EQ(CommandOutput(count), "1\n");  // the small one stays
    }
}

TEST_F(UntrustedAnswerTest, OnlyHarmlessRawHtmlStaysInThePage) {
    // Raw HTML that would redirect, rebase links, load a stylesheet, post a form, frame or embed
    // content, hide the page or run script, followed by harmless tags that must stay.
    const std::string answer =
        "<meta http-equiv=\"refresh\" content=\"0; url=http://127.0.0.1:9/login\">\n\n"
        "<base href=\"http://127.0.0.1:9/\"> <link rel=\"stylesheet\" href=\"http://127.0.0.1:9/s.css\">\n\n"
        "<form action=\"http://127.0.0.1:9/\"><input name=\"p\"></form>\n\n"
        "<iframe src=\"http://127.0.0.1:9/\"></iframe> <object data=\"x\"></object> <embed src=\"x\">\n\n"
        "<style>body{display:none}</style>\n\n<script>document.title='ran'</script>\n\n"
        "An <img src=x onerror=\"alert(1)\"> and <a href=\"javascript:alert(1)\">a link</a>.\n\n"
        "Kept: x<sup>2</sup>, <kbd>Ctrl</kbd>, <a href=\"https://example.com/\">web</a>, "
        "<span style=\"color:red\" onclick=\"alert(1)\">styled</span>, <img src=\"https://example.com/i.png\">.\n\n"
        "<details><summary>More</summary>Hidden</details>\n";
    const std::string target = scratch / "out/page.html";
    const Finished finished = Convert(answer, {"-o", target});
    ASSERT_EQ(finished.exitCode, 0) << finished.err;
    const std::string html = ReadFile(target);
    // The search is limited to the body, so the security header the converter writes into the head
    // is not counted against it.
    const std::string body = html.substr(html.find("<body"));
    for (const char* tag : {"<meta", "<base", "<link", "<form", "<input", "<iframe", "<object", "<embed", "<style",
                            "<script"}) {
        EXPECT_THAT(body, Not(HasSubstr(tag)));
    }
    // No element carries a handler, a style or a script address; written as text they may stand.
    EXPECT_FALSE(std::regex_search(body, std::regex("<[a-z][^<>]*(onerror|onclick|style=|javascript:)")));
    EXPECT_THAT(html, Not(HasSubstr("http-equiv=\"refresh\"")));
    EXPECT_THAT(body, HasSubstr("&lt;meta http-equiv="));  // shown as the text it was
    // The span stays but loses both its style and its handler, so it appears bare.
    for (const char* kept : {"<sup>2</sup>", "<kbd>Ctrl</kbd>", "<a href=\"https://example.com/\">web</a>",
                             "<span>styled</span>", "<img src=\"https://example.com/i.png\">", "<details>",
                             "<summary>"}) {
        EXPECT_THAT(body, HasSubstr(kept));
    }
    // The same filter for the other formats: the tags show as text.
    for (const char* name : {"page.docx", "page.pdf"}) {
        const Finished other = Convert(answer, {"-o", scratch / ("out/" + std::string(name))});
        ASSERT_EQ(other.exitCode, 0) << other.err;
        EXPECT_THAT(EverythingIn(scratch / ("out/" + std::string(name))), HasSubstr("meta http-equiv=")) << name;
    }
}

// Every match of the pattern's first group in the text.
std::vector<std::string> AllMatches(const std::string& text, const std::string& pattern) {
    // Collects capture group 1 of each match, in order. The callers' patterns each have exactly
    // one group.
    std::vector<std::string> found;
    const std::regex expression(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), expression); it != std::sregex_iterator(); ++it) {
        found.push_back((*it)[1]);
    }
    return found;
}

bool GoesWhereAReaderExpects(const std::string& target) {
    return std::regex_search(target, std::regex("^(https?:|mailto:|#)"));
}

TEST_F(UntrustedAnswerTest, LinksGoOnlyToTheWebMailOrTheDocumentItself) {
    const struct {
        const char* attack;
        const char* markdown;
        const char* text;  // what the reader still sees
    } cases[] = {
        {"a program to run", "[open the report](run:/usr/bin/xterm)", "open the report"},
        {"a local file", "[the manual](file:///etc/passwd)", "the manual"},
        {"a script", "[check it](javascript:app.alert(1))", "check it"},
        {"a data page", "[preview](data:text/html,hello)", "preview"},
        {"a relative path", "[the notes](notes.pdf)", "the notes"},
        {"a share", "[the share](smb://host/share)", "the share"},
        {"a file by autolink", "<file:///etc/hosts>", "file:///etc/hosts"},
        {"a reference to a program", "[the shell][s]\n\n[s]: run:/bin/sh", "the shell"},
        {"a target led by a space", "[spaced](<  javascript:app.alert(2)>)", "spaced"},
    };
    // Three allowed kinds of link lead the answer. They show that link extraction works in each
    // format.
    std::string answer = "# Links\n\n[the web](https://example.com/), [mail](mailto:a@example.com), [up](#links).\n\n";
    for (const auto& c : cases) answer += std::string(c.markdown) + "\n\n";
    for (const char* name : {"links.pdf", "links.docx", "links.html"}) {
        SCOPED_TRACE(name);
        const std::string target = scratch / ("out/" + std::string(name));
        const Finished finished = Convert(answer, {"-o", target});
        ASSERT_EQ(finished.exitCode, 0) << finished.err;
        std::string everything = EverythingIn(target);
        std::replace(everything.begin(), everything.end(), '\n', ' ');
        // Every refused link must keep its text, so the reader still sees what was written.
        for (const auto& c : cases) EXPECT_THAT(everything, HasSubstr(c.text)) << c.attack;

        std::vector<std::string> targets;
        if (std::string(name) == "links.pdf") {
            // Every object, uncompressed: the link annotations and their actions.
            const std::string objects = CommandOutput("qpdf --qdf --object-streams=disable " + Quoted(target) + " -");
            // None of these actions may appear, since each could open a file, another document or
            // a script.
            for (const char* action : {"/Launch", "/GoToR", "/JavaScript"}) {
                EXPECT_THAT(objects, Not(HasSubstr(action)));
            }
            targets = AllMatches(objects, "/URI \\(([^)]*)\\)");
        } else if (std::string(name) == "links.docx") {
            // External link targets of a .docx sit in the relationships part, each marked
            // TargetMode External.
            targets = AllMatches(CommandOutput("unzip -p " + Quoted(target) + " word/_rels/document.xml.rels"),
                                 "Target=\"([^\"]*)\" TargetMode=\"External\"");
        } else {
            const std::string html = ReadFile(target);
            // Only links in the body are taken, so links the converter writes into the head are
            // not counted.
            targets = AllMatches(html.substr(html.find("<body")), "href=\"([^\"]*)\"");
        }
        // At least the web link was found, so an empty list cannot pass the check below by
        // default.
        EXPECT_THAT(targets, ::testing::Contains("https://example.com/"));
        // Every link found must be of an allowed kind, which covers links kept by any path, not
        // only the listed attacks.
        for (const std::string& kept : targets) EXPECT_TRUE(GoesWhereAReaderExpects(kept)) << kept;
    }
}

TEST_F(UntrustedAnswerTest, TagsLeftOpenShowAsTextAndElementsKeepOnlyPlainAttributes) {
    const struct {
        const char* attack;
        const char* markdown;
        const char* absent;   // in the page's body
        const char* present;
    } cases[] = {
        {"a link left open", "Last words <a href=\"https://127.0.0.1:9/\">click\n\nThe footer.",
         "<a href=\"https://127.0.0.1:9/\">", "&lt;a href="},  // the shown address alone may become a link
        {"details left open", "<details><summary>More</summary>\n\nThe rest of the answer.", "<details", "&lt;details&gt;"},
        {"a span left open", "A <span title=\"t\">tail", "<span title", "&lt;span title="},
        {"a div left open", "<div title=\"d\">\n\nEverything after.", "<div title=\"d\"", "&lt;div title="},
        {"a tag closed in the next paragraph", "<b>bold\n\nstill</b> here", "<b>bold", "&lt;b&gt;bold"},
        {"a link that closes itself", "<a href=\"https://127.0.0.1:9/x\"/>more", "<a href=\"https://127.0.0.1:9/x\"/>",
         "&lt;a href="},
        {"a beacon", "[b](https://example.org/){ping=\"http://127.0.0.1:9/beacon\"}", "ping=", "https://example.org/"},
        {"another source", "![i](https://example.org/i.png){srcset=\"http://127.0.0.1:9/big.png 2x\"}", "srcset",
         "https://example.org/i.png"},
        {"a lazy image", "![j](https://example.org/j.png){loading=\"lazy\"}", "loading", "https://example.org/j.png"},
        {"a frame name", "[named span]{name=\"frame\"}", "name=\"frame\"", "named span"},
        {"hidden text", "[secret]{hidden=\"hidden\"}", "hidden", "secret"},
        {"a style on a div", "::: {style=\"display:none\"}\nunder it\n:::", "display:none", "under it"},
        {"balanced tags stay", "<a href=\"https://example.com/\">web</a> and <span title=\"kept\">this</span>",
         "&lt;a", "<a href=\"https://example.com/\">web</a>"},
        {"balanced details stay", "<details><summary>Sum</summary>\n\nBody\n\n</details>", "&lt;details",
         "<details>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attack);
        const std::string target = scratch / "out/tags.html";
        // Each case is converted alone, and a closing paragraph follows it, so a tag left open has
        // text after it to swallow.
        const Finished finished = Convert(std::string(c.markdown) + "\n\nThe end.\n", {"-o", target});
        ASSERT_EQ(finished.exitCode, 0) << finished.err;
        const std::string html = ReadFile(target);
        // Checks are made from the body on, so the head's own tags do not count.
        const std::string body = html.substr(html.find("<body"));
        EXPECT_THAT(body, Not(HasSubstr(c.absent)));
        EXPECT_THAT(body, HasSubstr(c.present));
    }
}

// An element written with one attribute, as raw HTML or in Markdown's {...}:
// before, the attribute, after.
struct Element {
    const char* before;
    const char* after;
    // br, sub and sup have this false, since their attributes never survive even when allowed.
    // Every other element is expected to keep title.
    bool keepsAttributes;  // false: it becomes the document's own element, without any

    // For example, the b element with title="kept" gives <b title="kept">word</b>.
    std::string With(const std::string& attribute) const { return before + attribute + after; }
};

// Raw HTML elements come first, then the Markdown forms that take attributes in braces: divs,
// spans, headings, code, code blocks, links and images.
const Element kElements[] = {
    {"word<br ", ">", false},
    {"<sub ", ">word</sub>", false},
    {"<sup ", ">word</sup>", false},
    {"<kbd ", ">word</kbd>", true},
    {"<mark ", ">word</mark>", true},
    {"<small ", ">word</small>", true},
    {"<b ", ">word</b>", true},
    {"<i ", ">word</i>", true},
    {"<u ", ">word</u>", true},
    {"<s ", ">word</s>", true},
    {"<details ", ">word</details>", true},
    {"<summary ", ">word</summary>", true},
    {"<span ", ">word</span>", true},
    {"<div ", ">word</div>", true},
    {"word <img src=\"https://example.com/i.png\" ", ">", true},
    {"<a href=\"https://example.com/\" ", ">word</a>", true},
    {"::: {", "}\nword\n:::", true},
    {"[word]{", "}", true},
    {"# word {", "}", true},
    {"`word`{", "}", true},
    {"```{", "}\nword\n```", true},
    {"[word](https://example.com/){", "}", true},
    {"![word](https://example.com/i.png){", "}", true},
};

// Whether an element of the page carries the text (any case) inside its tag,
// as an attribute's name or its value's start ("hidden=" is not "aria-hidden=").
bool SomeTagCarries(const std::string& html, const std::string& text) {
    // Regex metacharacters in the text are escaped, so a value such as "file:" or a quoted
    // attribute is matched literally.
    const std::string escaped = std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), "\\$&");
    // A match needs a tag opening with a letter, then whitespace or a quote right before the text,
    // case-insensitive. For example, "aria-hidden=" has '-' before "hidden=", so it does not
    // count, while `"x"style=` does.
    return std::regex_search(html, std::regex("<[a-z][^<>]*[\\s\"']" + escaped, std::regex::icase));
}

TEST_F(UntrustedAnswerTest, EveryAllowedElementKeepsOnlyItsPlainAttributes) {
    const struct {
        const char* attribute;
        const char* carried;  // what no tag may carry afterwards
    } refused[] = {
        {"style=\"color:red\"", "style="},
        {"STYLE=\"display:none\"", "style="},
        {"onclick=\"alert(1)\"", "onclick"},
        {"onerror=\"alert(1)\"", "onerror"},
        {"ping=\"http://127.0.0.1:9/beacon\"", "ping="},
        {"srcset=\"http://127.0.0.1:9/big.png 2x\"", "srcset"},
        {"loading=\"lazy\"", "loading"},
        {"hidden=\"hidden\"", "hidden="},
        {"name=\"frame\"", "name="},
        {"data-track=\"1\"", "data-track"},
        {"href=\"javascript:alert(1)\"", "javascript:"},
        {"src=\"file:///etc/passwd\"", "file:"},
    };
    // Each case in its own stretch of the page, found by its number.
    std::string answer;
    // Cases are numbered from 1, in the order they are added. The 23 elements times 13 attributes
    // each give 299 cases.
    size_t cases = 0;
    const auto add = [&](const std::string& markdown) {
        // The period after the number keeps "Case 1." from also matching "Case 10." and later
        // cases.
        answer += "Case " + std::to_string(++cases) + ".\n\n" + markdown + "\n\n";
    };
    for (const Element& element : kElements) {
        for (const auto& r : refused) add(element.With(r.attribute));
        add(element.With("title=\"kept\""));
    }
    const std::string target = scratch / "out/attributes.html";
    const Finished finished = Convert(answer + "Case end.\n", {"-o", target});
    ASSERT_EQ(finished.exitCode, 0) << finished.err;
    const std::string html = ReadFile(target);
    // The stretch is the text from this case's marker to the next one, or to "Case end." for the
    // last case. A missing marker gives empty text, which then fails the "word" check.
    const auto stretch = [&](size_t number) {
        const size_t start = html.find("Case " + std::to_string(number) + ".");
        const size_t end = html.find("Case " + (number == cases ? "end" : std::to_string(number + 1)) + ".");
        return start == std::string::npos || end == std::string::npos ? std::string() : html.substr(start, end - start);
    };

    size_t number = 0;
    // This walk mirrors the building order exactly, so each number finds the case built from the
    // same element and attribute.
    for (const Element& element : kElements) {
        for (const auto& r : refused) {
            const std::string shown = stretch(++number);
            SCOPED_TRACE(element.With(r.attribute) + " gave " + shown);
            EXPECT_FALSE(SomeTagCarries(shown, r.carried));
            EXPECT_THAT(shown, HasSubstr("word"));  // what it held still shows
        }
        const std::string shown = stretch(++number);
        SCOPED_TRACE(element.With("title=\"kept\"") + " gave " + shown);
        // Elements that keep attributes must still carry the title, and the others must not, so
        // the filter neither drops too much nor keeps too little.
        EXPECT_EQ(SomeTagCarries(shown, "title=\"kept\""), element.keepsAttributes);
    }
}

// The text of a .docx's body as a reader's copy gives it: runs joined, line breaks kept.
std::string WordText(const std::string& documentXml) {
    // Line breaks become newlines first, then every tag is removed. For example, a run ending
    // "Dockerfile", then <w:br />, then a run "or" gives "Dockerfile\nor".
    return std::regex_replace(std::regex_replace(documentXml, std::regex("<w:br />"), "\n"), std::regex("<[^>]*>"),
                              "");
}

TEST_F(UntrustedAnswerTest, LineBreaksSubscriptsAndSuperscriptsShowInEveryFormat) {
    // A table cell uses <br> between two commands, and another cell uses raw subscript and
    // superscript tags.
    const std::string answer = "| Fix | Entropy |\n|---|---|\n"
                               "| chmod +x in the Dockerfile<br>or RUN chmod 755 | \xCE\x94S<sub>total</sub> "
                               "and x<sup>2</sup> |\n";
    const struct {
        const char* name;
        std::function<void(const std::string& target)> check;
    } cases[] = {
        {"tags.docx",
         [](const std::string& target) {
             const std::string document = CommandOutput("unzip -p " + Quoted(target) + " word/document.xml");
             EXPECT_THAT(document, HasSubstr("<w:br />"));
             EXPECT_THAT(document, HasSubstr("<w:vertAlign w:val=\"subscript\" />"));
             EXPECT_THAT(document, HasSubstr("<w:vertAlign w:val=\"superscript\" />"));
             // Without the break, the two runs would join into "Dockerfileor".
             EXPECT_THAT(WordText(document), Not(HasSubstr("Dockerfileor")));
         }},
        {"tags.pdf",
         [](const std::string& target) {
             EXPECT_THAT(CommandOutput("pdftotext " + Quoted(target) + " -"), HasSubstr("Dockerfile\nor RUN"));
             // The subscript is a word of its own, set smaller than the text.
             const std::string words = CommandOutput("pdftotext -bbox " + Quoted(target) + " -");
             const auto height = [&](const std::string& word) {
                 const std::smatch found = [&] {
                     std::smatch match;
                     // yMin and yMax are captured around the word. The pattern needs the word to
                     // stand alone between the '>' and the '<'.
                     std::regex_search(words, match,
                                       std::regex("yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">" + word + "<"));
                     return match;
                 }();
                 // A word that is not found gives 0, which the EXPECT_GT checks below report.
                 return found.empty() ? 0.0 : std::stod(found[2]) - std::stod(found[1]);
             };
             EXPECT_GT(height("total"), 0.0);
             // Subscript and superscript must be shorter than a normal word in the same table.
             EXPECT_LT(height("total"), height("Dockerfile"));
             EXPECT_GT(height("2"), 0.0);
             EXPECT_LT(height("2"), height("Dockerfile"));
         }},
        {"tags.html",
         [](const std::string& target) {
             const std::string html = ReadFile(target);
             EXPECT_THAT(html, HasSubstr("Dockerfile<br />"));
             EXPECT_THAT(html, HasSubstr("<sub>total</sub>"));
             EXPECT_THAT(html, HasSubstr("<sup>2</sup>"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = scratch / ("out/" + std::string(c.name));
        const Finished finished = Convert(answer, {"-o", target});
        ASSERT_EQ(finished.exitCode, 0) << finished.err;
        c.check(target);
    }
}

uint32_t Crc32(const std::string& bytes) {
    // The standard reflected CRC-32 that PNG chunks use: start with all ones, feed in each byte
    // low bit first, and invert at the end.
    uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<uint8_t>(byte);
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is XORed in only after shifting out a set bit, with no branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG chunk, its checksum right unless told otherwise.
std::string PngChunk(const std::string& kind, const std::string& data, bool rightChecksum = true) {
    // Following PNG, the checksum covers the chunk type and the data, but not the length.
    const uint32_t crc = Crc32(kind + data);
    // The length counts the data alone. A false flag inverts the checksum, so it can never match.
    return BigEndian(static_cast<uint32_t>(data.size()), 4) + kind + data + BigEndian(rightChecksum ? crc : ~crc, 4);
}

// A 1 x 1 grey PNG whose pixel data is the given zlib stream.
std::string Png(const std::string& pixels, bool rightChecksum = true, bool ended = true) {
    // Width and height are 1 each, followed by the rest of the 13-byte header. Leaving out IEND
    // makes the file end too early.
    const std::string header = BigEndian(1, 4) + BigEndian(1, 4) + std::string("\x08\x00\x00\x00\x00", 5);
    return "\x89PNG\r\n\x1A\n" + PngChunk("IHDR", header) + PngChunk("IDAT", pixels, rightChecksum) +
           (ended ? PngChunk("IEND", "") : "");
}

// One grey pixel: its row's filter byte and value, deflated.
const std::string kGreyPixel("\x78\x9C\x63\x68\x00\x00\x00\x82\x00\x81", 10);
// A 1 x 1 GIF.
const std::string kGif("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF\x21\xF9\x04\x01\x00\x00\x00\x00"
                       "\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3B",
                       43);

// Each case is either a format the PDF engine does not draw or a PNG that breaks in one way: a bad
// checksum, a missing end chunk or pixel data that cannot be inflated.
TEST_F(UntrustedAnswerTest, DataImagesThePdfEngineCannotDrawBecomeTheirDescription) {
    const struct {
        const char* description;
        std::string data;
    } cases[] = {
        {"drawing in SVG",
         "image/svg+xml;base64," + Base64("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\" height=\"9\"/>")},
        {"document in PDF", "application/pdf;base64," + Base64("%PDF-1.4\n%%EOF\n")},
        {"picture in EPS", "image/x-eps;base64," + Base64("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 9 9\n")},
        {"animation in GIF", "image/gif;base64," + Base64(kGif)},
        {"GIF named PNG", "image/png;base64," + Base64(kGif)},
        {"PNG with a broken checksum", "image/png;base64," + Base64(Png(kGreyPixel, false))},
        {"PNG cut short", "image/png;base64," + Base64(Png(kGreyPixel, true, false))},
        {"PNG of broken pixels", "image/png;base64," + Base64(Png("garbage!"))},
    };
    // The sound pixel leads the answer and must be the single image in the PDF.
    std::string answer = "A sound pixel ![sound pixel](data:image/png;base64," + Base64(Png(kGreyPixel)) + ").\n\n";
    for (const auto& c : cases) answer += "See ![" + std::string(c.description) + "](data:" + c.data + ").\n\n";
    const std::string target = scratch / "out/images.pdf";
    const Finished finished = Convert(answer, {"-o", target});
    ASSERT_EQ(finished.exitCode, 0) << finished.err;
    std::string text = CommandOutput("pdftotext " + Quoted(target) + " -");
    std::replace(text.begin(), text.end(), '\n', ' ');
    // Newlines were turned into spaces, so a description wrapped over two lines still matches.
    for (const auto& c : cases) EXPECT_THAT(text, HasSubstr(c.description));
    EXPECT_EQ(CommandOutput("pdfimages -list " + Quoted(target) + " | tail -n +3 | wc -l"), "1\n");  // the sound one
}

TEST_F(UntrustedAnswerTest, FormulasRepeatingColumnsWithoutBoundShowAsCode) {
    // The first two preambles nest repeats whose product is huge. The third puts spaces around the
    // count.
    const char* const preambles[] = {"*{9999}{*{9999}{c}}", "*{99}{*{99}{*{99}{c}}}", "*{ 100 }{c}"};
    std::string answer = "Kept: $\\begin{array}{*{3}{c}}a & b & c\\end{array}$\n\n";
    for (const char* preamble : preambles) {
        answer += "$$\\begin{array}{" + std::string(preamble) + "}a\\end{array}$$\n\n";
    }
    const std::string target = scratch / "out/columns.pdf";
    const auto started = std::chrono::steady_clock::now();
    const Finished finished = Convert(answer, {"-o", target});
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
    ASSERT_EQ(finished.exitCode, 0) << finished.err;
    // Only the three unbounded formulas are counted. The small repeat stays math.
    EXPECT_EQ(finished.err, "Exported; 3 formulas hold more than math and show as code\n");
    const std::string text = CommandOutput("pdftotext " + Quoted(target) + " -");
    // Each refused preamble appears as its own text in the PDF.
    for (const char* preamble : preambles) EXPECT_THAT(text, HasSubstr(preamble));
    EXPECT_THAT(text, Not(HasSubstr("{*{3}{c}}")));  // the small repeat is set as math
}


TEST_F(UntrustedAnswerTest, TheTitleIsTextAndAtMostTwoHundredCharacters) {
    // Headings that look like booleans, a 140 KiB heading, and one that tries to close the title
    // element.
    const struct {
        std::string heading;
        std::string title;
    } cases[] = {
        {"true", "true"},
        {"false", "false"},
        {std::string(140 * 1024, 'a'), std::string(200, 'a')},
        {"</title><script>alert(1)</script>", "&lt;/title&gt;&lt;script&gt;alert(1)&lt;/script&gt;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string target = scratch / "out/title.html";
        const Finished finished = Convert("# " + c.heading + "\n\nText\n", {"-o", target});
        ASSERT_EQ(finished.exitCode, 0) << finished.err;
        // The title must be the heading's text, cut to 200 characters and escaped.
        EXPECT_THAT(ReadFile(target), HasSubstr("<title>" + c.title + "</title>"));
    }
}

TEST_F(UntrustedAnswerTest, TargetsKeepTheirModeAndLinksAndTakeTheLongestName) {
    // An existing target with owner-only access, whose mode must survive being overwritten.
    const std::string kept = scratch / "out/private.html";
    WriteFile(kept, "old");
    fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write);
    const std::string real = scratch / "out/real/linked.html";
    fs::create_directories(scratch / "out/real");
    WriteFile(real, "old");
    const std::string link = scratch / "out/link.html";
    // A relative link. The export must write through it to the real file and leave the link in
    // place.
    fs::create_symlink("real/linked.html", link);
    // 245 letters plus ".html" make a 250-character name.
    const std::string longest = scratch / ("out/" + std::string(250 - 5, 'n') + ".html");

    for (const std::string& target : {kept, link, longest}) {
        const Finished finished = Convert("NEW-TEXT\n", {"-o", target});
        EXPECT_EQ(finished.exitCode, 0) << finished.err;
        EXPECT_THAT(ReadFile(target), HasSubstr("NEW-TEXT")) << target;
    }
    EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_THAT(ReadFile(real), HasSubstr("NEW-TEXT"));
    // No file whose name starts with a dot may remain in out after the exports.
    for (const auto& entry : fs::directory_iterator(scratch / "out")) {
        EXPECT_NE(entry.path().filename().string().front(), '.') << "left behind: " << entry.path();
    }
}

TEST_F(UntrustedAnswerTest, AKilledExportLeavesNoSiblingAndItsFolderGoesAtTheNextStart) {
    WriteScript(scratch / "program/pandoc", kBusyConverter);
    const Started started = Start("Busy\n", {"-o", scratch / "out/busy.docx"});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Waits until some process names a path under tmp, which shows the converter is running in its
    // export folder.
    while (ProcessesNaming(scratch / "tmp").empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_FALSE(ProcessesNaming(scratch / "tmp").empty());
    // SIGKILL cannot be caught, so plumade-convert gets no chance to remove anything.
    kill(started.pid, SIGKILL);
    Wait(started);
    // Only the notes: no hidden sibling of the target while the converter ran.
    EXPECT_EQ(FolderContents(scratch / "out").size(), 1u);

    // What the killed export left is older than the time limit at the next start.
    const std::string privateFolder = scratch / ("tmp/plumade-" + std::to_string(geteuid()));
    size_t left = 0;
    for (const auto& entry : fs::directory_iterator(privateFolder)) {
        // Each entry is backdated by two minutes, so the next run finds it older than its limit.
        fs::last_write_time(entry.path(), fs::file_time_type::clock::now() - std::chrono::minutes(2));
        ++left;
    }
    // Exactly one export folder was left by the killed run.
    EXPECT_EQ(left, 1u);
    fs::remove(scratch / "program/pandoc");
    const Finished next = Convert("Next\n", {"-o", scratch / "out/next.html"});
    EXPECT_EQ(next.exitCode, 0) << next.err;
    // The next run's start removed the stale folder, and its own folder is gone as well.
    ExpectNoExportFolderLeft();
}


// Nesting that Pandoc's parser searched for a minute or more: each answer
// converts within seconds, and the page shows what was nested as text.
TEST_F(UntrustedAnswerTest, DeeplyNestedAnswersConvertWithinSecondsAndShowAsText) {
    // Each case must convert within this bound.
    constexpr auto kLimit = std::chrono::seconds(10);
    // Lengths run from 1 to 399, so the answer holds 399 * 400 / 2 = 79800 backticks.
    std::string backtickRuns = "Runs";  // a word first: a lone "`" leading a line would read as a bullet
    for (size_t length = 1; length < 400; ++length) backtickRuns += " " + std::string(length, '`');
    std::string listLevels;
    // Line n is indented by 2n spaces, giving 300 nesting levels in all.
    for (size_t level = 0; level < 300; ++level) listLevels += Repeat("  ", level) + "- item\n";
    const struct {
        const char* attack;
        std::string answer;
        std::string shown;  // how the page shows each nested piece as text
        size_t times;       // at least how often
    } cases[] = {
        {"brackets never closed", Repeat("[", 20000) + "\n", "[", 20000},
        {"span tags never closed", Repeat("<span>", 8000) + "\n", "&lt;span&gt;", 8000},
        {"backtick runs of every length", backtickRuns, "`", 399 * 400 / 2},
        {"quote marks", Repeat(">", 5000) + " deep\n", "&gt;", 5000 - kDeepestBlocks},
        {"list levels", listLevels, "* item", 300 - kDeepestBlocks},  // the bullet as the clean-up writes it
        {"bracket groups nested six deep", Repeat("[[[[[[x]]]]]] ", 7142) + "\n", "[", 7142 * 6},
        {"formula brackets never closed", Repeat("\\[", 50000) + "\n", "[", 50000},
        {"formula parentheses never closed", Repeat("\\( ", 33333) + "\n", "(", 33333},
        {"comments never closed", Repeat("<!--", 25000) + "\n", "&lt;!\u2013", 25000},  // "--" set as a dash
        {"tags never ended", Repeat("<a ", 33333) + "\n", "&lt;a", 33333},
        // Long words Pandoc searched for addresses and character references place by place.
        {"a word an address may hold", Repeat("a-", 50000) + "\n", "a-a-", 20000},
        {"addresses never ended", Repeat("<http:", 16666) + "\n", "&lt;http:", 16666},
        {"ampersands with no semicolon", Repeat("&", 100000) + "\n", "&amp;", 100000},
        {"references in a long word", Repeat("a&#91;", 16666) + "\n", "a[", 16666},
    };
    // Each case must both finish within the bound and keep its nested pieces visible as text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attack);
        const std::string target = scratch / "out/nested.html";
        const auto started = std::chrono::steady_clock::now();
        const Finished finished = Convert(c.answer, {"-o", target});
        EXPECT_LT(std::chrono::steady_clock::now() - started, kLimit);
        ASSERT_EQ(finished.exitCode, 0) << finished.err;
        std::string page = ReadFile(target);
        std::replace(page.begin(), page.end(), '\n', ' ');  // the page's lines wrap anywhere
        // At least, not exactly: the count allows for the piece turning up elsewhere in the page.
        EXPECT_GE(Occurrences(page, c.shown), c.times);
    }
}

}  // namespace
}  // namespace plumade
