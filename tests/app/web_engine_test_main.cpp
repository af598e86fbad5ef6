// Test entry point for the tutorial player: the web engine is prepared before
// the application object, as the program does, on the offscreen platform
// unless another one is asked for.
#include <QApplication>

#include <gtest/gtest.h>

#include "app/tutorial_web_view.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    plumade::PrepareWebEngine();
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
