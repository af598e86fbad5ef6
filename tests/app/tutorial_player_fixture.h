#pragma once
// The tutorial player with its user's data folder and home in a temporary
// folder, so its profile lands there.
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "app/tutorial_player.h"
#include "install/scoped_environment.h"

namespace plumade {

class TutorialPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        environment_.Set("HOME", home_.path().toStdString());
        environment_.Set("XDG_DATA_HOME", DataFolder().toStdString());
    }

    // The web engine writes the last of its profile in the background after
    // the player has gone; the folder goes once it has finished.
    void TearDown() override {
        EXPECT_TRUE(QTest::qWaitFor([this] { return QDir(home_.path()).removeRecursively(); }, 10000));
    }

    QString DataFolder() const { return home_.filePath(QStringLiteral("data")); }

private:
    QTemporaryDir home_;
    test::ScopedEnvironment environment_;
};

}  // namespace plumade
