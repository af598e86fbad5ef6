// The tutorial player window, with or without its web view.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include "tutorial_player_fixture.h"

namespace plumade {
namespace {

TEST_F(TutorialPlayerTest, IsMadeHiddenAndStaysHidden) {
    TutorialWindow player(QUrl(QStringLiteral("about:blank")));
    // Pending events run first, so a queued show would already have taken effect.
    QCoreApplication::processEvents();
    EXPECT_FALSE(player.isVisible());
    EXPECT_TRUE(player.isWindow());
    EXPECT_EQ(player.windowTitle(), QStringLiteral("Tutorial Player"));
    // The window is 984 by 601 and centred on the primary screen's free area. One pixel of slack
    // allows for the rounding of the odd height.
    EXPECT_EQ(player.size(), QSize(984, 601));
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((player.geometry().center() - screenCentre).manhattanLength(), 1);
    // No top-level window of the application is visible, not only the player.
    for (QWidget* window : QApplication::topLevelWidgets()) EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace plumade
