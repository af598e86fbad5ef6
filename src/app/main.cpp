// Plumade: paste a chat assistant's Markdown answer, export it to Word, HTML or PDF.
#include <QApplication>
#include <QSocketNotifier>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/after_first_paint.h"
#include "app/main_window.h"
#include "app/platform/instance_channel.h"
#include "app/tutorial_player.h"
#include "app/tutorial_web_view.h"

namespace {

// The files on the command line, absolute: the running window may work in
// another folder.
std::vector<std::string> FilesToOpen(int argc, char** argv) {
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(argv[i], error);
        files.push_back(error ? argv[i] : absolute.string());
    }
    return files;
}

QStringList ToQStringList(const std::vector<std::string>& files) {
    QStringList list;
    for (const std::string& file : files) list << QString::fromStdString(file);
    return list;
}

}  // namespace

int main(int argc, char** argv) {
    // One window: when this user's program runs already, it takes the files,
    // and this start ends before it has built anything.
    const std::vector<std::string> files = FilesToOpen(argc, argv);
    if (plumade::HandToRunningProgram(files)) return 0;

    plumade::PrepareWebEngine();
    QApplication application(argc, argv);
    // Never shown; it loads the tutorial page in the background. Destroyed
    // before the application, as the web view requires.
    std::unique_ptr<plumade::TutorialWindow> tutorialPlayer;
    std::optional<plumade::InstanceListener> laterStarts;
    plumade::MainWindow window;
    window.show();
    window.openFiles(ToQStringList(files));
    plumade::RunAfterFirstPaint(&window, [&] {
        // Listening only now: a start that installs a fresh copy ends before
        // its first paint, and must not take the files the copy is handed.
        laterStarts.emplace();
        if (laterStarts->Descriptor() >= 0) {
            auto* notifier = new QSocketNotifier(laterStarts->Descriptor(), QSocketNotifier::Read, &window);
            QObject::connect(notifier, &QSocketNotifier::activated, &window, [&] {
                if (const auto handed = laterStarts->Receive()) window.openHandedFiles(ToQStringList(*handed));
            });
        }
        tutorialPlayer = std::make_unique<plumade::TutorialWindow>();
    });
    return application.exec();
}
