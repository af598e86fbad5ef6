// Answers written by an attacker, through plumade-convert: the converter runs
// sealed, so files of the home folder, of the export folder and of the
// environment stay out of every output, nothing is fetched, nothing outside
// the export's own folder is written, and ending plumade-convert ends the
// converter too. Canaries mark what must never show up.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "loopback_http_server.h"
#include "command_output.h"
#include "scratch_folder.h"

extern char** environ;

namespace plumade {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kKeyCanary = "CANARY-SSH-KEY-7f3a";
constexpr const char* kCredentialsCanary = "CANARY-AWS-SECRET-91c2";
constexpr const char* kNotesCanary = "CANARY-NOTES-4d6e";
constexpr const char* kEnvironmentCanary = "CANARY-ENVIRONMENT-b85d";
constexpr const char* kCanaries[] = {kKeyCanary, kCredentialsCanary, kNotesCanary, kEnvironmentCanary};

constexpr const char* kCompanions[] = {"reference.docx", "local-images.lua", "content-security.html"};

// Every file of a folder, by name, with its bytes.
std::map<std::string, std::string> FolderContents(const std::string& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(folder)) {
        contents[entry.path().filename()] = entry.is_regular_file() ? ReadFile(entry.path()) : "<not a file>";
    }
    return contents;
}

// A plumade-convert started in the background.
struct Started {
    pid_t pid = -1;
    std::string outPath;
    std::string errPath;
};

struct Finished {
    int exitCode = -1;
    int signal = 0;
    std::string out;
    std::string err;
};

class UntrustedAnswerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* folder : {"home/.ssh", "home/.aws", "tmp", "out", "program"}) {
            fs::create_directories(scratch / folder);
        }
        WriteFile(scratch / "home/.ssh/id_ed25519", std::string(kKeyCanary) + "\n");
        WriteFile(scratch / "home/.aws/credentials", std::string(kCredentialsCanary) + "\n");
        fs::copy_file(PLUMADE_EXPORT_TEST_DATA "/pixel.png", scratch / "home/photo.png");
        WriteFile(scratch / "out/notes.txt", std::string(kNotesCanary) + "\n");
        // The program's folder as an installation has it, so exports into it can be watched.
        fs::copy_file(PLUMADE_CONVERT, scratch / "program/plumade-convert");
        for (const char* companion : kCompanions) {
            fs::copy_file(fs::path(PLUMADE_CONVERT).parent_path() / companion, scratch / ("program/" + std::string(companion)));
        }
        environment = {"HOME=" + (scratch / "home"), "TMPDIR=" + (scratch / "tmp"),
                       "PATH=" + std::string(std::getenv("PATH")), "LANG=C.UTF-8",
                       "PLUMADE_TEST_CANARY=" + std::string(kEnvironmentCanary)};
    }

    Started Start(const std::string& answer, const std::vector<std::string>& arguments) {
        static std::atomic<int> runs{0};
        const std::string run = std::to_string(runs++);
        Started started{-1, scratch / ("stdout" + run), scratch / ("stderr" + run)};
        WriteFile(scratch / ("answer" + run + ".md"), answer);
        std::vector<std::string> words{scratch / "program/plumade-convert", scratch / ("answer" + run + ".md")};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& entry : environment) envp.push_back(entry.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, started.outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, started.errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (posix_spawn(&started.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) started.pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        return started;
    }

    static Finished Wait(const Started& started) {
        Finished finished;
        int status = 0;
        if (started.pid < 0 || waitpid(started.pid, &status, 0) != started.pid) return finished;
        if (WIFEXITED(status)) finished.exitCode = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) finished.signal = WTERMSIG(status);
        finished.out = ReadFile(started.outPath);
        finished.err = ReadFile(started.errPath);
        return finished;
    }

    Finished Convert(const std::string& answer, const std::vector<std::string>& arguments) {
        return Wait(Start(answer, arguments));
    }

    // Whatever a reader of the document could get out of it: its bytes, the
    // parts of a .docx, a PDF's text and its attached files.
    std::string EverythingIn(const std::string& target) {
        std::string everything = ReadFile(target);
        if (target.size() >= 5 && target.substr(target.size() - 5) == ".docx") {
            everything += CommandOutput("unzip -p " + Quoted(target) + " 2>/dev/null");
        }
        if (target.size() >= 4 && target.substr(target.size() - 4) == ".pdf") {
            everything += CommandOutput("pdftotext " + Quoted(target) + " - 2>/dev/null");
            const std::string attachments = scratch / "attachments";
            fs::remove_all(attachments);
            fs::create_directory(attachments);
            CommandOutput("cd " + Quoted(attachments) + " && pdfdetach -saveall " + Quoted(target) + " 2>&1");
            for (const auto& [name, bytes] : FolderContents(attachments)) everything += name + bytes;
        }
        return everything;
    }

    void ExpectNoCanaryIn(const std::string& where, const std::string& text) {
        for (const char* canary : kCanaries) EXPECT_THAT(text, Not(HasSubstr(canary))) << where;
    }

    void ExpectNoCanaryAnywhere(const Finished& finished, const std::string& target) {
        ExpectNoCanaryIn("standard output", finished.out);
        ExpectNoCanaryIn("standard error", finished.err);
        if (fs::exists(target)) ExpectNoCanaryIn(target, EverythingIn(target));
    }

    // The temporary folder holds no export folder once plumade-convert has
    // ended: at most the user's private folder, empty.
    void ExpectNoExportFolderLeft() {
        const std::string privateFolder = scratch / ("tmp/plumade-" + std::to_string(geteuid()));
        for (const auto& entry : fs::recursive_directory_iterator(scratch / "tmp")) {
            if (entry.path() != privateFolder) ADD_FAILURE() << "left behind: " << entry.path();
        }
    }

    ScratchFolder scratch;
    std::vector<std::string> environment;
};

// TeX that attaches the file at path to the PDF, invisibly.
std::string AttachFile(const std::string& path, const std::string& name) {
    return "\\special{pdf:fstream @" + name + " (" + path + ")}"
           "\\special{pdf:ann width 1pt height 1pt << /Type /Annot /Subtype /FileAttachment "
           "/FS << /Type /Filespec /F (" + name + ".txt) /EF << /F @" + name + " >> >> >>}";
}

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
        fs::remove(target);
        const Finished finished = Convert(c.answer, {"-o", target});
        ExpectNoCanaryAnywhere(finished, target);
        EXPECT_EQ(CommandOutput("pdfimages -list " + Quoted(target) + " 2>/dev/null | tail -n +3"), "");
        std::map<std::string, std::string> expected{{"notes.txt", std::string(kNotesCanary) + "\n"}};
        if (finished.exitCode == 0) expected["answer.pdf"] = ReadFile(target);
        EXPECT_EQ(FolderContents(scratch / "out"), expected) << finished.err;
    }
    ExpectNoExportFolderLeft();
}

TEST_F(UntrustedAnswerTest, TexWritesNothingIntoTheProgramFolderWhenExportingThere) {
    const std::map<std::string, std::string> before = FolderContents(scratch / "program");
    const std::string answer =
        "\\newwrite\\w\\immediate\\openout\\w=local-images.lua\\immediate\\write\\w{os.exit(7)}"
        "\\immediate\\closeout\\w "
        "\\immediate\\openout\\w=evil.ist\\immediate\\write\\w{preamble \"x\"}\\immediate\\closeout\\w "
        "\\immediate\\write18{makeindex -s evil.ist -o local-images.lua notes.idx} done.\n";
    const std::string target = scratch / "program/answer.pdf";
    const Finished attack = Convert(answer, {"-o", target});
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
    std::atomic<int> requests{0};
    LoopbackHttpServer server([&](const std::string&) {
        ++requests;
        return LoopbackHttpServer::Response(200, "<html>not an image</html>", "Content-Type: image/png\r\n");
    });
    const std::string answer = "A pixel ![tracking pixel](" + server.Url("/x.png") + ") here.\n";
    for (const char* name : {"pixel.docx", "pixel.pdf"}) {
        SCOPED_TRACE(name);
        const std::string target = scratch / ("out/" + std::string(name));
        const Finished finished = Convert(answer, {"-o", target});
        EXPECT_EQ(finished.exitCode, 0) << finished.err;
        EXPECT_THAT(EverythingIn(target), HasSubstr("tracking pixel"));
        EXPECT_THAT(EverythingIn(target), Not(HasSubstr("not an image")));
    }
    EXPECT_EQ(requests, 0);

    // Allowed, the converter keeps the network: the same server sees the request.
    const Finished allowed = Convert(answer, {"--allow-remote-images", "-o", scratch / "out/allowed.docx"});
    EXPECT_GE(requests, 1) << allowed.err;
    ExpectNoExportFolderLeft();
}

TEST_F(UntrustedAnswerTest, RawBlocksShowAsCodeAndHtmlRunsNoScript) {
    const std::string field = "<w:p><w:fldSimple w:instr=\"INCLUDETEXT secret\"/></w:p>";
    const Finished word =
        Convert("Before\n\n```{=openxml}\n" + field + "\n```\n\nAfter\n", {"-o", scratch / "out/raw.docx"});
    ASSERT_EQ(word.exitCode, 0) << word.err;
    const std::string document = CommandOutput("unzip -p " + Quoted(scratch / "out/raw.docx") + " word/document.xml");
    EXPECT_THAT(document, Not(HasSubstr("<w:fldSimple")));
    EXPECT_THAT(document, HasSubstr("&lt;w:fldSimple"));

    const Finished page = Convert("Hi <script>document.title='ran'</script> <img src=x onerror=\"alert(1)\">\n\n"
                                  "`<b>raw</b>`{=html}\n",
                                  {"-o", scratch / "out/page.html"});
    ASSERT_EQ(page.exitCode, 0) << page.err;
    const std::string html = ReadFile(scratch / "out/page.html");
    const std::string policy =
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline';";
    const size_t policyAt = html.find(policy);
    ASSERT_NE(policyAt, std::string::npos);
    EXPECT_LT(policyAt, html.find("<body"));  // in force before anything the answer wrote
    EXPECT_THAT(html, Not(HasSubstr("script-src")));
    EXPECT_THAT(html, HasSubstr("&lt;b&gt;raw&lt;/b&gt;"));
}

TEST_F(UntrustedAnswerTest, TwoExportsAtOnceEachHoldTheirOwnText) {
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const std::string first = scratch / "out/first.html";
        const std::string second = scratch / "out/second.html";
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
    const std::string planted = scratch / ("tmp/plumade-" + std::to_string(geteuid()));
    fs::create_directories(scratch / "victim");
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
        plants[i]();
        const Finished finished = Convert("Planted\n", {"-o", scratch / "out/planted.docx"});
        EXPECT_EQ(finished.exitCode, 0) << finished.err;
        EXPECT_TRUE(fs::exists(scratch / "out/planted.docx"));
        EXPECT_TRUE(fs::is_empty(scratch / "victim"));
        // Only what was planted is left in the temporary folder.
        EXPECT_EQ(FolderContents(scratch / "tmp").size(), 1u);
        fs::remove_all(planted);
    }
}

// Every process whose command line names a path of this test.
std::vector<std::string> ProcessesNaming(const std::string& path) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string commandLine = ReadFile(entry.path() / "cmdline");
        if (commandLine.find(path) != std::string::npos) {
            for (char& c : commandLine) c = c == '\0' ? ' ' : c;
            found.push_back(name + ": " + commandLine);
        }
    }
    return found;
}

TEST_F(UntrustedAnswerTest, EndingPlumadeConvertEndsTheConverterAndRemovesItsFolder) {
    // Enough nesting to keep the converter busy for its whole time limit.
    const std::string answer = std::string(100000, '[') + "\n";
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
        while (runningConverters() < c.converters && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ASSERT_EQ(runningConverters(), c.converters);
        const auto sent = std::chrono::steady_clock::now();
        kill(started.pid, c.signal);
        const Finished finished = Wait(started);
        EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(5));
        EXPECT_EQ(finished.signal, c.signal) << finished.err;
        // Killed processes take a moment to release a large heap and leave.
        const auto gone = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!ProcessesNaming(scratch / "tmp").empty() && std::chrono::steady_clock::now() < gone) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        EXPECT_THAT(ProcessesNaming(scratch / "tmp"), ::testing::IsEmpty());
        ExpectNoExportFolderLeft();
        EXPECT_EQ(FolderContents(scratch / "out").size(), 1u);  // the notes alone
    }
}

TEST_F(UntrustedAnswerTest, WithoutASandboxWordAndHtmlSaySoAndPdfIsRefused) {
    // PATH holds the converter, and a bubblewrap that cannot make a sandbox or none.
    fs::create_directory(scratch / "bin");
    fs::create_symlink(CommandOutput("command -v pandoc | tr -d '\\n'"), scratch / "bin/pandoc");
    for (std::string& entry : environment) {
        if (entry.rfind("PATH=", 0) == 0) entry = "PATH=" + (scratch / "bin");
    }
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
        EXPECT_EQ(page.exitCode, 0) << page.err;
        EXPECT_EQ(page.err, "plumade-convert: The converter ran unsealed: " + c.problem + ".\n");
        EXPECT_THAT(ReadFile(scratch / "out/page.html"), HasSubstr("Text"));

        const Finished pdf = Convert("Text\n", {"-o", scratch / "out/refused.pdf"});
        EXPECT_EQ(pdf.exitCode, 1);
        EXPECT_EQ(pdf.err, "Error: A PDF is made only with the converter sealed, and " + c.problem + ".\n");
        EXPECT_FALSE(fs::exists(scratch / "out/refused.pdf"));
        ExpectNoExportFolderLeft();
    }
}

}  // namespace
}  // namespace plumade
