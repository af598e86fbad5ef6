// The update check as the window runs it: on the thread pool, with its window
// steps handed back to the window thread.
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/main_window.h"
#include "fake_ports.h"
#include "loopback_http_server.h"

namespace plumade {
namespace {

// Opens a main window whose ports record every box, every opened target and the state of the
// update timer. The tests can then check what the background check did.
class UpdateCheckWindowTest : public ::testing::Test {
protected:
    std::unique_ptr<MainWindow> OpenWindow(const std::string& updateUrl, bool show = true) {
        WindowPorts ports;
        // Each box notes whether it came on the window thread and whether the check timer was
        // running at that moment. It then answers No by returning false.
        ports.showBox = [this](QWidget*, BoxKind kind, const Text& text, BoxButtons buttons) {
            boxesOnUiThread &= QThread::currentThread() == qApp->thread();
            boxes.push_back({kind, text, buttons});
            timerActiveDuringBox = timer->isActive();
            return false;
        };
        // Any attempt to open the download is recorded instead of being carried out.
        ports.openWithDefaultApplication = [this](const std::string& target) {
            opened.push_back(target);
            return Opening::Opened;
        };
        ports.ensureInstalled = [](MessageBoxPort&, ProgramEndPort&) {};
        ports.converterAvailable = [] { return true; };
        ports.updateUrl = updateUrl;
        auto window = std::make_unique<MainWindow>(ports, DefaultExportSettings());
        // The timer is looked up by object name only after construction, so it exists.
        timer = window->findChild<QTimer*>(QStringLiteral("updateCheckTimer"));
        // Leaving the window hidden lets a test show that no check runs before it appears.
        if (show) window->show();
        return window;
    }
    static QString StatusText(MainWindow& window) {
        return window.findChild<QWidget*>(QStringLiteral("statusBar"))->findChild<QLabel*>()->text();
    }

    std::vector<ShownBox> boxes;
    std::vector<std::string> opened;
    // The flag starts true, and one box shown off the window thread turns it false for good
    // through "&=".
    bool boxesOnUiThread = true;
    bool timerActiveDuringBox = true;
    QTimer* timer = nullptr;
};

TEST_F(UpdateCheckWindowTest, NewerVersionIsOfferedOnTheWindowThread) {
    LoopbackHttpServer server([](const std::string&) {
        // The reply holds a version line and a download line, as the check reads them.
        return LoopbackHttpServer::Response(200, "version=1.3\r\nurl=https://plumade.example.com/p.zip\r\n");
    });
    auto window = OpenWindow(server.Url("/update/update.txt"));
    // The test program carries no version, so 1.3 is newer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.empty(); }, 5000));
    EXPECT_THAT(boxes, OnlyBox(BoxKind::Information, BeginsWith(u"A new version (1.3) is available."),
                               BoxButtons::YesNo));
    EXPECT_TRUE(boxesOnUiThread);
    // The timer is stopped while the box waits for its answer and runs again afterwards.
    EXPECT_FALSE(timerActiveDuringBox);
    EXPECT_TRUE(timer->isActive());  // started again after the answer No
    EXPECT_TRUE(opened.empty());
}

TEST_F(UpdateCheckWindowTest, FailedCheckShowsInTheStatusText) {
    LoopbackHttpServer server([](const std::string&) { return LoopbackHttpServer::Response(404, "Not Found"); });
    auto window = OpenWindow(server.Url("/update/update.txt"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return StatusText(*window) != QStringLiteral("Ready"); }, 5000));
    // The 404 body "Not Found" has no version line, so the failure names the missing version
    // entry.
    EXPECT_EQ(StatusText(*window), QStringLiteral("Update check failed: The update file has no version entry"));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(UpdateCheckWindowTest, TheFirstCheckWaitsUntilTheWindowIsOnTheScreen) {
    std::atomic<int> requests{0};
    LoopbackHttpServer server([&](const std::string&) {
        ++requests;
        return LoopbackHttpServer::Response(404, "Not Found");
    });
    auto window = OpenWindow(server.Url("/update/update.txt"), false);
    // For 300 ms the hidden window makes no request at all.
    QTest::qWait(300);
    EXPECT_EQ(requests, 0);
    window->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return requests > 0; }, 5000));
}

TEST_F(UpdateCheckWindowTest, ClosingTheWindowDoesNotWaitForAHangingCheck) {
    // This server never answers, so the check hangs in the thread pool.
    LoopbackHttpServer silent([](const std::string&) { return std::string(); });
    auto window = OpenWindow(silent.Url("/update/update.txt"));
    QTest::qWait(200);
    window.reset();
    // After the window is destroyed, the pooled check must end within three seconds even though
    // the server stays silent.
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(3000));
}

}  // namespace
}  // namespace plumade
