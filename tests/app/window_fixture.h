#pragma once
// The real main window with its outside world replaced: boxes are recorded and
// answered from a field, opening with the default application records what
// it was asked to open, the save dialog returns a chosen file, and the
// converter is a script in the program folder.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>
#include <plumade/companion_files.h>

#include "../install/scoped_environment.h"
#include "app/main_window.h"
#include "export/converter_command.h"
#include "direct_launcher.h"
#include "fake_ports.h"

// Failures show Qt's strings as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace plumade {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        ASSERT_TRUE(QDir(folder_.path()).mkpath(QStringLiteral("program")));
        settings_.programFolder = Path("program");
        settings_.companionFolder = settings_.programFolder;
        settings_.tempFolder = Path("private");
        settings_.converterSearchPath = "";
        settings_.timeoutMs = 20000;
        settings_.launcher = Direct();  // the stand-in converter writes beside itself
        QGuiApplication::clipboard()->clear();
        // What the program keeps between runs goes to this test's folder.
        environment.Set("XDG_CONFIG_HOME", Path("config"));
        environment.Set("XDG_STATE_HOME", Path("state"));
        OpenWindow();
    }

    // A new window in place of the open one, as the program would make it now; not shown yet.
    void MakeWindow() {
        window.reset();  // the program ends first, keeping what it keeps
        window = std::make_unique<MainWindow>(Ports(), settings_);
    }
    // The same, shown.
    void OpenWindow() {
        MakeWindow();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    std::string Path(const std::string& name) const { return folder_.path().toStdString() + "/" + name; }

    template <typename Item = QWidget>
    Item* Find(const char* name) {
        auto* item = window->findChild<Item*>(QString::fromLatin1(name));
        EXPECT_NE(item, nullptr) << name;
        return item;
    }
    void Click(const char* name) { QTest::mouseClick(Find<QAbstractButton>(name), Qt::LeftButton); }
    QPlainTextEdit* Editor() { return Find<QPlainTextEdit>("editor"); }
    QString StatusText() { return Find("statusBar")->findChild<QLabel*>()->text(); }

    // The converter: a shell script that gets the converter's arguments
    // ("$1" the Markdown file, "$3" the target).
    void WriteConverter(const std::string& body) {
        const std::string path = Path("program/pandoc");
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
#ifdef PLUMADE_EXPORT_DATA_DIR
    // The real converter, found on PATH, with the companion files it is given
    // (the tests that use it name the folder of the built ones).
    void UseRealConverter() {
        WriteConverter("exec pandoc \"$@\"");
        for (const std::string& file : kConverterCompanionFiles) {
            std::filesystem::copy_file(std::string(PLUMADE_EXPORT_DATA_DIR) + "/" + file, Path("program/" + file));
        }
    }
#endif
    std::string TemporaryFile() const { return Path("private/plumade_export_temp.md"); }
    static std::string Contents(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    // What the window showed and opened, and whether each came on the UI thread.
    std::vector<ShownBox> boxes;
    std::vector<std::string> opened;
    bool outsideCallsOnUiThread = true;
    // What the window is answered.
    bool answerYes = false;
    std::optional<ChosenExportFile> chosenFile;
    bool realSaveDialog = false;  // the program's own save dialog instead of chosenFile
    std::function<void(const std::string&)> openingFails;
    std::function<void()> whenBoxShown;  // runs while a box is up
    Opening openingVerdict = Opening::Opened;  // what becomes of what is handed to be opened
    std::vector<Text> proposedNames;
    std::optional<std::string> answerFile;  // what the open dialog returns
    // The installation at start; the test program is not to be installed.
    std::function<void(MessageBoxPort&, ProgramEndPort&)> install = [](MessageBoxPort&, ProgramEndPort&) {};
    // The preview choices as the user's settings hold them.
    PreviewChoices savedPreviewChoices;

    test::ScopedEnvironment environment;
    std::unique_ptr<MainWindow> window;

private:
    WindowPorts Ports() {
        WindowPorts ports;
        ports.showBox = [this](QWidget*, BoxKind kind, const Text& text, BoxButtons buttons) {
            NoteThread();
            boxes.push_back({kind, text, buttons});
            if (whenBoxShown) whenBoxShown();
            return buttons == BoxButtons::YesNo && answerYes;
        };
        ports.openWithDefaultApplication = [this](const std::string& target) {
            NoteThread();
            if (openingFails) openingFails(target);
            opened.push_back(target);
            return openingVerdict;
        };
        ports.chooseExportFile = [this](QWidget* owner, const Text& proposedName) {
            proposedNames.push_back(proposedName);
            return realSaveDialog ? ChooseExportFile(owner, proposedName) : chosenFile;
        };
        ports.chooseAnswerFile = [this](QWidget*) { return answerFile; };
        ports.ensureInstalled = [this](MessageBoxPort& boxPort, ProgramEndPort& end) { install(boxPort, end); };
        ports.converterAvailable = [] { return true; };
        ports.updateUrl.clear();  // nor to look for updates
        ports.loadPreviewChoices = [this] { return savedPreviewChoices; };
        ports.savePreviewChoices = [this](const PreviewChoices& choices) { savedPreviewChoices = choices; };
        return ports;
    }
    void NoteThread() { outsideCallsOnUiThread &= QThread::currentThread() == qApp->thread(); }

    QTemporaryDir folder_;
    ExportSettings settings_;
};

}  // namespace plumade
