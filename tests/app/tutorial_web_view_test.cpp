// The tutorial player's web view loads its page in the background into the
// profile folder under the user's data folder; a page that cannot load shows
// nothing. Pages come from a loopback server only.
#include <QApplication>
#include <QDir>
#include <QLayout>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>
#include <mutex>
#include <vector>

#include "loopback_http_server.h"
#include "tutorial_player_fixture.h"

namespace plumade {
namespace {

constexpr int kLoadTimeoutMs = 30000;

QWebEngineView* WebView(QWidget* player) {
    auto* view = player->findChild<QWebEngineView*>(QStringLiteral("tutorialView"));
    EXPECT_NE(view, nullptr);
    return view;
}

TEST_F(TutorialPlayerTest, LoadsThePageIntoItsProfileFolderWhileHidden) {
    std::mutex lock;
    std::vector<std::string> requested;
    LoopbackHttpServer server([&](const std::string& path) {
        std::lock_guard<std::mutex> guard(lock);
        requested.push_back(path);
        return LoopbackHttpServer::Response(200, "<html><body>Tutorials</body></html>",
                                            "Content-Type: text/html\r\n");
    });
    const QUrl page(QString::fromStdString(server.Url("/youtube.html")));

    TutorialWindow player(page);
    QWebEngineView* view = WebView(&player);
    ASSERT_NE(view, nullptr);
    QSignalSpy loaded(view, &QWebEngineView::loadFinished);
    ASSERT_TRUE(loaded.wait(kLoadTimeoutMs));
    EXPECT_TRUE(loaded.first().first().toBool());

    EXPECT_EQ(view->url(), page);
    {
        std::lock_guard<std::mutex> guard(lock);
        ASSERT_FALSE(requested.empty());
        EXPECT_EQ(requested.front(), "/youtube.html");
    }
    EXPECT_FALSE(player.isVisible());
    EXPECT_TRUE(QDir(DataFolder() + QStringLiteral("/plumade/tutorial-web-view")).exists());

    // The view fills the window once it is laid out.
    player.layout()->activate();
    EXPECT_EQ(view->geometry(), player.rect());
}

TEST_F(TutorialPlayerTest, TheProfileFolderOfEarlierVersionsMovesOnce) {
    const QDir data(DataFolder());
    const QString earlier = QStringLiteral("Plumade.WebView2");
    const QString kept = QStringLiteral("plumade/tutorial-web-view/kept");
    ASSERT_TRUE(data.mkpath(earlier + QStringLiteral("/kept")));
    { TutorialWindow player(QUrl(QStringLiteral("about:blank"))); }
    EXPECT_TRUE(data.exists(kept));
    EXPECT_FALSE(data.exists(earlier));

    // A folder of the old name made afterwards is left alone: the new one is there.
    ASSERT_TRUE(data.mkpath(earlier + QStringLiteral("/later")));
    { TutorialWindow player(QUrl(QStringLiteral("about:blank"))); }
    EXPECT_TRUE(data.exists(earlier + QStringLiteral("/later")));
    EXPECT_TRUE(data.exists(kept));
    EXPECT_FALSE(data.exists(QStringLiteral("plumade/tutorial-web-view/later")));
}

TEST_F(TutorialPlayerTest, APageThatCannotLoadShowsNothing) {
    std::string unreachable;
    {
        LoopbackHttpServer closed([](const std::string&) { return std::string(); });
        unreachable = closed.Url("/youtube.html");
    }
    TutorialWindow player(QUrl(QString::fromStdString(unreachable)));
    QSignalSpy loaded(WebView(&player), &QWebEngineView::loadFinished);
    ASSERT_TRUE(loaded.wait(kLoadTimeoutMs));
    EXPECT_FALSE(loaded.first().first().toBool());
    for (QWidget* window : QApplication::topLevelWidgets()) EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace plumade
