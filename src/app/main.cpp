// Plumade: paste a chat assistant's Markdown answer, export it to Word, HTML or PDF.
#include <QApplication>

#include "app/main_window.h"
#include "app/tutorial_player.h"
#include "app/tutorial_web_view.h"

int main(int argc, char** argv) {
    plumade::PrepareWebEngine();
    QApplication application(argc, argv);
    plumade::TfrmMain window;
    // Never shown; it loads the tutorial page in the background. Destroyed
    // before the application, as the web view requires.
    plumade::TfrmTutorialPlayer tutorialPlayer;
    window.show();
    return application.exec();
}
