// Plumade: paste a chat assistant's Markdown answer, export it to Word, HTML or PDF.
#include <QApplication>
#include <memory>

#include "app/after_first_paint.h"
#include "app/main_window.h"
#include "app/tutorial_player.h"
#include "app/tutorial_web_view.h"

int main(int argc, char** argv) {
    plumade::PrepareWebEngine();
    QApplication application(argc, argv);
    // Never shown; it loads the tutorial page in the background. Destroyed
    // before the application, as the web view requires.
    std::unique_ptr<plumade::TutorialWindow> tutorialPlayer;
    plumade::MainWindow window;
    window.show();
    window.openFiles(application.arguments().mid(1));
    plumade::RunAfterFirstPaint(&window, [&] { tutorialPlayer = std::make_unique<plumade::TutorialWindow>(); });
    return application.exec();
}
