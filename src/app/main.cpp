// Plumade: paste a chat assistant's Markdown answer, export it to Word, HTML or PDF.
#include <QApplication>

#include "app/main_window.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    plumade::TfrmMain window;
    window.show();
    return application.exec();
}
