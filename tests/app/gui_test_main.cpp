// Test entry point for tests that drive the window: a QApplication on the
// offscreen platform unless another one is asked for. The offscreen platform
// gets a desktop-sized screen, which holds the window at its designed size,
// and a small one, which does not. The web engine is prepared as the program
// prepares it, for the tests that show the preview.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include "app/tutorial_web_view.h"

int main(int argc, char** argv) {
    // One file per test process: tests run side by side, and a file shared
    // between them could be read half written.
    QTemporaryFile screens(QDir::temp().filePath(QStringLiteral("plumade-test-screens-XXXXXX.json")));
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if ((platform.isEmpty() || platform == "offscreen") && screens.open()) {
        screens.write(R"({"screens": [
                {"name": "desktop", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
                {"name": "small", "x": 1920, "y": 0, "width": 800, "height": 500, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
            ]})");
        screens.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    }
    // The work the windows keep goes to this process's folder, never the
    // user's; a test that looks at it sets a folder of its own.
    const QTemporaryDir state;
    qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
    plumade::PrepareWebEngine();
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
