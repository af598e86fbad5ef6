// Built without Qt WebEngine, the tutorial player is an empty window.
#include <QDir>
#include <QWidget>

#include "tutorial_player_fixture.h"

namespace plumade {
namespace {

TEST_F(TutorialPlayerTest, StaysEmpty) {
    TutorialWindow player;
    EXPECT_TRUE(player.findChildren<QWidget*>().isEmpty());
    EXPECT_FALSE(QDir(DataFolder()).exists());
}

}  // namespace
}  // namespace plumade
