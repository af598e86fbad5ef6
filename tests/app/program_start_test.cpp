// The real program, started as the desktop starts it (offscreen, in a scratch
// home): what it keeps survives its being killed, and a second start hands
// its file to the window that is open and ends.
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTest>
#include <csignal>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "../install/scoped_environment.h"
#include "app/main_window.h"
#include "app/saved_work.h"
#include "scratch_folder.h"

namespace plumade {
namespace {

namespace fs = std::filesystem;

class ProgramStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Installed already, so that it does not install itself, with a
        // converter it finds, so that no warning box waits for an answer.
        fs::create_directories(scratch_ / "home/.local/share/Plumade");
        fs::copy_file(PLUMADE_PROGRAM, scratch_ / "home/.local/share/Plumade/plumade");
        fs::create_directories(scratch_ / "bin");
        std::ofstream(scratch_ / "bin/pandoc") << "#!/bin/sh\nexit 0\n";
        fs::permissions(scratch_ / "bin/pandoc", fs::perms::owner_all);
        fs::create_directories(scratch_ / "runtime");
        fs::permissions(scratch_ / "runtime", fs::perms::owner_all);
        environment_.Set("HOME", scratch_ / "home");
        environment_.Set("XDG_DATA_HOME", scratch_ / "home/.local/share");
        environment_.Set("XDG_CONFIG_HOME", scratch_ / "home/.config");
        environment_.Set("XDG_STATE_HOME", scratch_ / "home/.local/state");
        environment_.Set("XDG_RUNTIME_DIR", scratch_ / "runtime");
        environment_.Set("PATH", (scratch_ / "bin") + ":" + std::getenv("PATH"));
        environment_.Set("QT_QPA_PLATFORM", "offscreen");
    }
    void TearDown() override {
        for (QProcess* program : started_) {
            program->kill();
            program->waitForFinished();
            delete program;
        }
    }

    QProcess& Start(const QStringList& arguments) {
        auto* program = new QProcess;
        started_.push_back(program);
        // The web engine's chatter would bury the test's own report.
        program->setStandardOutputFile(QProcess::nullDevice());
        program->setStandardErrorFile(QProcess::nullDevice());
        program->start(QString::fromLatin1(PLUMADE_PROGRAM), arguments);
        EXPECT_TRUE(program->waitForStarted());
        return *program;
    }
    static void KillHard(QProcess& program) {
        ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
        EXPECT_TRUE(program.waitForFinished());
        EXPECT_EQ(program.exitStatus(), QProcess::CrashExit);
    }
    QString File(const std::string& name, const std::string& bytes) {
        std::ofstream(scratch_ / name, std::ios::binary) << bytes;
        return QString::fromStdString(scratch_ / name);
    }
    // Waits until the work kept on disk holds the text.
    static bool KeptSoon(const QString& text) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 30000) {
            const std::optional<SavedWork> work = LoadSavedWork();
            if (work && work->editorText == text) return true;
            QTest::qWait(100);
        }
        return false;
    }
    // A window of this process, as the next start opens it, without the
    // duties of a start.
    static std::unique_ptr<MainWindow> NextWindow() {
        WindowPorts ports;
        ports.ensureInstalled = [](MessageBoxPort&, ProgramEndPort&) {};
        ports.converterAvailable = [] { return true; };
        ports.updateUrl.clear();
        return std::make_unique<MainWindow>(ports, DefaultExportSettings());
    }

    ScratchFolder scratch_;

private:
    test::ScopedEnvironment environment_;
    std::vector<QProcess*> started_;
};

TEST_F(ProgramStartTest, AKilledProgramLosesNeitherTheTextNorTheOptions) {
    // Options chosen in an earlier run.
    {
        std::unique_ptr<MainWindow> earlier = NextWindow();
        earlier->findChild<QCheckBox*>(QStringLiteral("removeHeadingEmojisCheck"))->setChecked(true);
        earlier->findChild<QWidget*>(QStringLiteral("listStyleGroup"))->findChildren<QRadioButton*>().at(1)->setChecked(true);
    }
    const QString answer = File("answer.md", "# Kept\n\nthrough a crash\n");
    QProcess& program = Start({answer});
    ASSERT_TRUE(KeptSoon(QStringLiteral("# Kept\n\nthrough a crash\n")));
    KillHard(program);
    fs::remove(answer.toStdString());  // only what was kept can bring it back

    std::unique_ptr<MainWindow> next = NextWindow();
    EXPECT_EQ(next->findChild<QPlainTextEdit*>(QStringLiteral("editor"))->toPlainText(),
              QStringLiteral("# Kept\n\nthrough a crash\n"));
    EXPECT_EQ(next->windowTitle(), QStringLiteral("answer.md \u2014 Plumade"));
    // The killed program had them from the earlier run, and kept them.
    EXPECT_TRUE(next->findChild<QCheckBox*>(QStringLiteral("removeHeadingEmojisCheck"))->isChecked());
    EXPECT_FALSE(next->findChild<QCheckBox*>(QStringLiteral("removeRulesCheck"))->isChecked());
    EXPECT_TRUE(
        next->findChild<QWidget*>(QStringLiteral("listStyleGroup"))->findChildren<QRadioButton*>().at(1)->isChecked());
}

TEST_F(ProgramStartTest, ASecondStartHandsItsFileToTheOpenWindowAndEnds) {
    QProcess& first = Start({});
    const fs::path socket = scratch_ / "runtime/plumade.socket";
    for (int wait = 0; wait < 300 && !fs::exists(socket); ++wait) QTest::qWait(100);
    ASSERT_TRUE(fs::exists(socket)) << "the first start does not listen";
    EXPECT_EQ(fs::status(socket.parent_path()).permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);

    // From another folder, with a relative name.
    const QString answer = File("second.md", "handed over");
    QProcess second;
    second.setWorkingDirectory(QString::fromStdString(scratch_.path()));
    second.start(QString::fromLatin1(PLUMADE_PROGRAM), {QStringLiteral("second.md")});
    ASSERT_TRUE(second.waitForFinished(10000)) << "the second start opened a window of its own";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);

    ASSERT_TRUE(KeptSoon(QStringLiteral("handed over")));
    EXPECT_EQ(LoadSavedWork()->sourceFile, answer);
    EXPECT_EQ(first.state(), QProcess::Running);
}

}  // namespace
}  // namespace plumade
