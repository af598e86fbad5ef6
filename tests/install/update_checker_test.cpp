/*
 * Tests the update check from parsing up to real requests. ParseUpdateFile finds version= and url=
 * entries in text, IsNewerVersion compares dotted numbers, and RunUpdateCheck drives the prompt
 * through PromptFakes. HttpGetText fetches over a LoopbackHttpServer. UpdateCheckEnvironment
 * supplies the fetch, the running version and the hand-over to the window thread, so the same
 * check runs on a fixed string or on a loopback request. In every failure case shown, the user
 * sees only one status text that begins "Update check failed: ".
 */
#include "install/update_checker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>

#include "app/update_check.h"
#include "install/http_get.h"
#include "loopback_http_server.h"
#include "text/error.h"
#include "update_prompt_fakes.h"

namespace plumade {
namespace {

// The plain strings are the parser's own messages; the Text forms are how they appear in the
// status text with the prefix.
const std::string kNoVersion = "The update file has no version entry";
const std::string kNoAddress = "The update file has no download address entry";
const Text kMissingVersion = u"Update check failed: The update file has no version entry";
const Text kMissingAddress = u"Update check failed: The update file has no download address entry";

TEST(ParseUpdateFile, FindsTheEntriesAnywhereOrNamesTheMissingOne) {
    // CRLF line ends do not become part of the values.
    UpdateFile file = ParseUpdateFile(u"version=1.3\r\nurl=https://example.com/p.zip\r\n");
    EXPECT_EQ(file.onlineVersion, u"1.3");
    EXPECT_EQ(file.downloadUrl, u"https://example.com/p.zip");
    // Entries are found anywhere, even inside "myversion=", and a value ends at whitespace such as
    // the tab.
    file = ParseUpdateFile(u"url=https://x.example/a myversion=2.0-beta\tmore");
    EXPECT_EQ(file.onlineVersion, u"2.0-beta");
    // "version= 1.0" has a blank after the label and is passed over, so the later 1.4 is used, and
    // "download_url=" is matched through its "url=" part.
    file = ParseUpdateFile(u"version= 1.0\nversion=1.4 download_url=https://x.example/b");
    EXPECT_EQ(file.onlineVersion, u"1.4");
    EXPECT_EQ(file.downloadUrl, u"https://x.example/b");

    // Labels are case-sensitive and need a value right after "="; the version is checked first, so
    // a body with neither entry names the missing version.
    const std::pair<Text, std::string> failures[] = {
        {u"", kNoVersion},
        {u"Version=9.0\nurl=https://a.example/", kNoVersion},
        {u"version= 9.0\n", kNoVersion},
        {u"version=9.0\n", kNoAddress},
        {u"<html>404 Not Found</html>", kNoVersion},
    };
    for (const auto& [body, message] : failures) {
        try {
            ParseUpdateFile(body);
            ADD_FAILURE() << testing::PrintToString(body);
        } catch (const Error& e) {
            EXPECT_EQ(e.what(), message) << testing::PrintToString(body);
        }
    }
}

TEST(IsNewerVersion, TheFirstDifferingNumberDecides) {
    struct Case {
        std::string candidate;
        std::string current;
        bool newer;
    };
    const Case cases[] = {
        {"1.2.0.0", "1.2.0.0", false},       // equal
        {"1.2.0.1", "1.2.0.0", true},        // last position greater
        {"1.2.0.0", "1.2.0.1", false},       // last position smaller
        {"1.10", "1.9.9.9", true},           // numeric, 10 > 9
        {"1.9.9.9", "1.10", false},          // the order of the arguments matters
        {"2", "1.99.99.99", true},           // first position decides
        {"1.3", "1.2.0.0", true},            // second position decides
        {"1.2", "1.2.0.0", false},           // missing parts are 0, so equal
        {"1.2.0.0.1", "1.2.0.0", true},      // fifth position 1 > 0
        {"05.1", "5.0", true},               // leading zeros are no digits of their own
        {"1.2.0.1-beta", "1.2.0.0", true},   // a suffix is left out
        {"1.2.0.0-beta", "1.2.0.0", false},
        {"v1.3", "1.2.0.0", false},          // no numbers: below every version
        {"1..3", "1.0.2", false},            // the numbers end at the empty part: 1
        {"$A", "9", false},                  // no hexadecimal
        {"0x1F", "0", false},                // 0, then a suffix
        {"", "0.0.0.0", false},
        {"", "", false},
        {"1", "", true},
    };
    for (const Case& c : cases) {
        // Only a strictly greater candidate counts, so equal versions give false.
        EXPECT_EQ(IsNewerVersion(c.candidate, c.current), c.newer)
            << "\"" << c.candidate << "\" against \"" << c.current << "\"";
    }
}

// Runs the check with a fetch that answers from a string; window steps run inline.
struct CheckRun {
    PromptFakes ui;
    // The lambdas refer to Run's parameters by reference, so the whole check has to finish inside
    // RunUpdateCheck, as it does here with the fetch and the window steps running inline.
    void Run(const Text& body, const std::string& running = "1.2.0.0") {
        UpdateCheckEnvironment environment;
        environment.fetch = [&](const std::string&) { return body; };
        environment.runningVersion = [&] { return running; };
        // Counts the steps handed to the window thread; the equal-version test expects none, so a
        // check with nothing to show hands nothing over.
        environment.runOnWindowThread = [&](const std::function<void()>& step) {
            ++handOvers;
            step();
        };
        // The URL is never fetched, because the fetch above ignores it and returns the body.
        RunUpdateCheck(ui.Ports(), "https://plumade.example.com/update/update.txt", environment);
    }
    int handOvers = 0;
};

TEST(RunUpdateCheck, NewerVersionPromptsAndRestartsTheTimer) {
    for (bool yes : {false, true}) {
        CheckRun run;
        run.ui.boxes.answerYes = yes;
        run.Run(u"version=1.3\r\nurl=https://plumade.example.com/Plumade.zip\r\n");
        ASSERT_EQ(run.ui.boxes.shown.size(), 1u);
        EXPECT_EQ(run.ui.boxes.shown[0].kind, BoxKind::Information);
        EXPECT_EQ(run.ui.boxes.shown[0].buttons, BoxButtons::YesNo);
        EXPECT_EQ(run.ui.boxes.shown[0].text,
                  u"A new version (1.3) is available.\r\nDownload now? (You can continue using this version.)");
        // The timer is stopped before the box and started again after it, and only a Yes opens the
        // download and queues a quit in between.
        std::vector<std::string> expected = {"StopTimer", "MessageBox"};
        if (yes) expected.insert(expected.end(), {"OpenWithDefaultApplication", "QueueQuit"});
        expected.push_back("StartTimer");
        EXPECT_EQ(run.ui.calls, expected);
        EXPECT_EQ(run.ui.opener.opened, yes ? std::vector<std::string>{"https://plumade.example.com/Plumade.zip"}
                                     : std::vector<std::string>{});
        // A successful check leaves the status text untouched.
        EXPECT_TRUE(run.ui.status.texts.empty());
    }
}

TEST(RunUpdateCheck, EqualOrLowerVersionShowsNothing) {
    for (const Text& body : {Text(u"version=1.2.0.0\nurl=https://a.example/"), Text(u"version=1.1.9\nurl=https://a.example/"),
                            Text(u"version=1.2\nurl=https://a.example/")}) {
        CheckRun run;
        run.Run(body);
        EXPECT_TRUE(run.ui.calls.empty());
        EXPECT_TRUE(run.ui.status.texts.empty());
        // With nothing to show, no step reaches the window thread.
        EXPECT_EQ(run.handOvers, 0);
    }
}

TEST(RunUpdateCheck, FailuresGoToTheStatusTextOnly) {
    CheckRun missing;
    missing.Run(u"Version=9.0\nurl=https://a.example/");
    EXPECT_EQ(missing.ui.status.texts, std::vector<Text>{kMissingVersion});
    EXPECT_TRUE(missing.ui.boxes.shown.empty());

    CheckRun noUrl;
    noUrl.Run(u"version=9.0\n");
    EXPECT_EQ(noUrl.ui.status.texts, std::vector<Text>{kMissingAddress});

    // A download address that is not https is never handed to the system.
    for (const Text& url : {Text(u"file:///usr/bin/xterm"), Text(u"http://a.example/p.zip"), Text(u"/bin/sh"),
                            Text(u"https:///etc/passwd"), Text(u"https://plumade.example.com@evil.example/"),
                            Text(u"https://plumade.example.com:x@evil.example"), Text(u"https://:443/p.zip"),
                            Text(u"https://a.example:port/"), Text(u"https://evil.example\\@plumade.example.com/")}) {
        CheckRun unsafe;
        // The fake would answer Yes, so the empty opened list below shows that each address was
        // turned down before any box appeared.
        unsafe.ui.boxes.answerYes = true;
        unsafe.Run(u"version=9.0\nurl=" + url);
        EXPECT_TRUE(unsafe.ui.boxes.shown.empty());
        EXPECT_TRUE(unsafe.ui.opener.opened.empty());
        ASSERT_EQ(unsafe.ui.status.texts.size(), 1u);
        // rfind(prefix, 0) == 0 checks that the text starts with the prefix.
        EXPECT_EQ(unsafe.ui.status.texts[0].rfind(u"Update check failed: the download address is not an https", 0), 0u);
    }

    CheckRun refused;
    UpdateCheckEnvironment environment;
    // The fetch throws, so this check is wired by hand instead of through Run; the Error's message
    // follows the prefix.
    environment.fetch = [](const std::string&) -> Text { throw Error("Connection refused"); };
    environment.runningVersion = [] { return std::string("1.2.0.0"); };
    environment.runOnWindowThread = [](const std::function<void()>& step) { step(); };
    RunUpdateCheck(refused.ui.Ports(), "https://a.example/update/update.txt", environment);
    EXPECT_EQ(refused.ui.status.texts, std::vector<Text>{u"Update check failed: Connection refused"});
}

TEST(IsHttpsAddress, AcceptsAHostWithOrWithoutPortPathOrQuery) {
    // The scheme matches in any letter case, a numeric port is allowed, and the path may be
    // missing or start straight with a query.
    for (const Text& url : {Text(u"https://plumade.example.com/Plumade.zip"), Text(u"HTTPS://a.example:8443/x"),
                            Text(u"https://a.example"), Text(u"https://a.example?v=1")}) {
        EXPECT_TRUE(IsHttpsAddress(url)) << testing::PrintToString(url);
    }
}

TEST(RunUpdateCheck, ProgramWithoutVersionSeesAnyPositiveVersionAsNewer) {
    CheckRun run;
    run.Run(u"version=0.0.1\nurl=https://a.example/", "0.0.0.0");
    EXPECT_EQ(run.ui.boxes.shown.size(), 1u);
}

TEST(HttpGetText, ReadsTheBodyWhateverTheStatus) {
    // The 404 answer's body is returned as text just like a 200 answer's body.
    LoopbackHttpServer server([](const std::string& path) {
        if (path == "/update/update.txt") return LoopbackHttpServer::Response(200, "version=1.3\r\nurl=https://a.example/\r\n");
        if (path == "/utf8") return LoopbackHttpServer::Response(200, "version=\xC3\xA9");
        return LoopbackHttpServer::Response(404, "<html>Not Found</html>");
    });
    EXPECT_EQ(HttpGetText(server.Url("/update/update.txt")), u"version=1.3\r\nurl=https://a.example/\r\n");
    // The body bytes are decoded as UTF-8, so C3 A9 becomes the single character U+00E9.
    EXPECT_EQ(HttpGetText(server.Url("/utf8")), u"version=\u00E9");
    EXPECT_EQ(HttpGetText(server.Url("/missing")), u"<html>Not Found</html>");
}

TEST(HttpGetText, FollowsAtMostFiveRedirects) {
    LoopbackHttpServer server([](const std::string& path) {
        // "/N" redirects to "/N-1" until 0, so "/5" takes five redirects and "/6" takes six, one
        // more than allowed.
        int hop = std::stoi(path.substr(1));
        if (hop == 0) return LoopbackHttpServer::Response(200, "arrived");
        return LoopbackHttpServer::Redirect("/" + std::to_string(hop - 1));
    });
    EXPECT_EQ(HttpGetText(server.Url("/5")), u"arrived");
    EXPECT_THROW(HttpGetText(server.Url("/6")), Error);
}

TEST(HttpGetText, ALongBodyFailsAtTheCapAndADrippingOneAtTheDeadline) {
    const struct {
        const char* name;
        std::string body;
        std::string headers;
    } longBodies[] = {
        {"declared", std::string(1 << 20, 'x'), ""},
        {"undeclared", std::string(1 << 20, 'x'), "Transfer-Encoding: identity\r\n"},
    };
    for (const auto& c : longBodies) {
        LoopbackHttpServer server([&](const std::string&) {
            // The second body is built by hand with no length header and Connection: close, so its
            // end shows only when the connection closes; both must stop at the cap with the same
            // message.
            return c.headers.empty() ? LoopbackHttpServer::Response(200, c.body)
                                     : "HTTP/1.1 200 OK\r\nConnection: close\r\n" + c.headers + "\r\n" + c.body;
        });
        try {
            HttpGetText(server.Url("/update/update.txt"));
            ADD_FAILURE() << c.name << ": a 1 MiB body was accepted";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "The update file is longer than 64 KiB") << c.name;
        }
    }
    // Exactly 65536 bytes is still accepted, so the cap includes its own limit.
    LoopbackHttpServer exactly([](const std::string&) { return LoopbackHttpServer::Response(200, std::string(64 * 1024, 'x')); });
    EXPECT_EQ(HttpGetText(exactly.Url("/u")).size(), 64u * 1024);

    // Every byte comes well within the deadline, the whole answer does not.
    LoopbackHttpServer drip([](const std::string&) { return LoopbackHttpServer::Response(200, std::string(200, 'x')); },
                            std::chrono::milliseconds(20));
    const auto start = std::chrono::steady_clock::now();
    try {
        // The message below shows the 500 is a total deadline in milliseconds; 200 bytes spaced 20
        // ms apart need about 4 s in all.
        HttpGetText(drip.Url("/update/update.txt"), {5, 500});
        ADD_FAILURE() << "the dripping answer was waited for";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "No complete answer from the server within 0.5 seconds");
    }
    // Ending well before 2 s shows the read is cut off at the deadline, not when the answer
    // completes.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(HttpGetText, SilentServerTimesOutAndRefusalReportsTheClientMessage) {
    // An empty response means the server never answers.
    LoopbackHttpServer silent([](const std::string&) { return std::string(); });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(HttpGetText(silent.Url("/update/update.txt"), {5, 300}), Error);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    std::string refusedUrl;
    {
        // The server closes when the block ends, so nothing listens at the saved address any more
        // and the connection is refused.
        LoopbackHttpServer closed([](const std::string&) { return std::string(); });
        refusedUrl = closed.Url("/update/update.txt");
    }
    try {
        HttpGetText(refusedUrl);
        FAIL() << "nothing listens there";
    } catch (const Error& e) {
        // Only the word "refused" is required, since the rest of the message comes from the client
        // library.
        EXPECT_NE(std::string(e.what()).find("refused"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace plumade

namespace plumade {
namespace {

// The whole check against a loopback server: what the user sees for each answer.
// A request the program gives up ends at once, whether it is given up while
// it waits for a silent server or before it starts.
TEST(HttpGetText, ACancelledRequestEndsAtOnce) {
    LoopbackHttpServer silent([](const std::string&) { return std::string(); });
    // With cancelFirst the request is already cancelled before it starts; otherwise the thread
    // below cancels it after 200 ms.
    for (const bool cancelFirst : {false, true}) {
        Cancellation cancellation;
        if (cancelFirst) cancellation.Cancel();
        HttpGetSettings settings;
        // A 30 s timeout makes sure that an end within 5 s comes from the cancellation, not from
        // the deadline.
        settings.timeoutMs = 30000;
        settings.cancel = &cancellation;
        std::thread canceller([&cancellation] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            cancellation.Cancel();
        });
        const auto start = std::chrono::steady_clock::now();
        EXPECT_THROW(HttpGetText(silent.Url("/update/update.txt"), settings), Error) << cancelFirst;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << cancelFirst;
        // Joined on each pass so the thread never outlives the Cancellation it refers to.
        canceller.join();
    }
}

TEST(RunUpdateCheck, AgainstALoopbackServer) {
    struct Case {
        const char* name;
        std::string response;  // empty: the server never answers
        bool prompt;
        Text status;  // expected status text, or empty for none (a prefix is enough)
    };
    const std::string update = "version=1.3\r\nurl=https://plumade.example.com/Plumade.zip\r\n";
    const Case cases[] = {
        {"newer", LoopbackHttpServer::Response(200, update), true, u""},
        {"equal", LoopbackHttpServer::Response(200, "version=1.2.0.0\nurl=https://a.example/"), false, u""},
        {"lower", LoopbackHttpServer::Response(200, "version=1.1\nurl=https://a.example/"), false, u""},
        {"capital label", LoopbackHttpServer::Response(200, "Version=1.3\nurl=https://a.example/"), false,
         kMissingVersion},
        {"blank after label", LoopbackHttpServer::Response(200, "version= 1.3\nurl=https://a.example/"), false,
         kMissingVersion},
        {"missing url", LoopbackHttpServer::Response(200, "version=1.3\n"), false, kMissingAddress},
        {"empty body", LoopbackHttpServer::Response(200, ""), false, kMissingVersion},
        {"404 page", LoopbackHttpServer::Response(404, "<h1>Not Found</h1>"), false, kMissingVersion},
        {"404 page with entries", LoopbackHttpServer::Response(404, update), true, u""},
        {"redirect loop", LoopbackHttpServer::Redirect("/update/update.txt"), false, u"Update check failed: "},
        {"silent", "", false, u"Update check failed: No complete answer from the server within 0.5 seconds"},
        {"not https", LoopbackHttpServer::Response(200, "version=9\nurl=file:///bin/sh"), false,
         u"Update check failed: the download address is not an https address"},
    };
    for (const Case& c : cases) {
        // The server lives for one row only and answers every path with that row's response.
        LoopbackHttpServer server([&](const std::string&) { return c.response; });
        PromptFakes ui;
        UpdateCheckEnvironment environment;
        // A 500 ms deadline lets the silent row end quickly with the deadline message expected
        // there.
        environment.fetch = [](const std::string& url) { return HttpGetText(url, {5, 500}); };
        environment.runningVersion = [] { return std::string("1.2.0.0"); };
        environment.runOnWindowThread = [](const std::function<void()>& step) { step(); };
        RunUpdateCheck(ui.Ports(), server.Url("/update/update.txt"), environment);

        EXPECT_EQ(ui.boxes.shown.size(), c.prompt ? 1u : 0u) << c.name;
        if (c.status.empty()) {
            EXPECT_TRUE(ui.status.texts.empty()) << c.name;
        } else {
            ASSERT_EQ(ui.status.texts.size(), 1u) << c.name;
            // For rows such as the redirect loop only the prefix is fixed, since the rest comes
            // from the failed fetch.
            EXPECT_EQ(ui.status.texts[0].rfind(c.status, 0), 0u) << c.name;
        }
    }
}

TEST(RunUpdateCheck, RefusedConnectionShowsTheClientsMessage) {
    std::string url;
    {
        LoopbackHttpServer closed([](const std::string&) { return std::string(); });
        url = closed.Url("/update/update.txt");
    }
    PromptFakes ui;
    UpdateCheckEnvironment environment;
    // Default settings; a refused connection fails at once, and its message reaches the status
    // text unchanged.
    environment.fetch = [](const std::string& address) { return HttpGetText(address); };
    environment.runningVersion = [] { return std::string("1.2.0.0"); };
    environment.runOnWindowThread = [](const std::function<void()>& step) { step(); };
    RunUpdateCheck(ui.Ports(), url, environment);
    ASSERT_EQ(ui.status.texts.size(), 1u);
    EXPECT_EQ(ui.status.texts[0], u"Update check failed: Connection refused");
}

}  // namespace
}  // namespace plumade
