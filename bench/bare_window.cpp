// The yardstick for the start-up ratio: a bare Qt window of Plumade's size
// holding a plain-text editor, and nothing else.
#include <QApplication>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QPlainTextEdit);
    window.resize(969, 586);
    window.show();
    return application.exec();
}
