#pragma once
// AboutWindow, the About window: the program's name, its file version, its
// author and a short description.
#include <QDialog>
#include <string>

class QLabel;
class QPlainTextEdit;

namespace plumade {

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    // The version label shows the file version of the program file at
    // programPath as it is at this moment.
    AboutWindow(QWidget* owner, const std::string& programPath);

private:
    void buildLayout();

    QLabel* titleBanner_;
    QLabel* versionLabel_;
    QLabel* authorLabel_;
    QPlainTextEdit* descriptionText_;
};

// A fresh About window for the running program, owned by owner, shown modally
// and destroyed when it is closed. An error on the way destroys the window as
// well and goes on to the caller.
void ShowAboutWindow(QWidget* owner);
// The same for the program file at programPath.
void ShowAboutWindow(QWidget* owner, const std::string& programPath);

}  // namespace plumade
