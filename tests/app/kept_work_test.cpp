// The work in the window outlives it: text, options and the file the text
// came from come back in the next window; the window names that file, and the
// save dialog proposes a name from it.
#include <QCheckBox>
#include <QFileDialog>
#include <QTimer>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>

#include "app/open_file_dialog.h"
#include "app/saved_work.h"
#include "app/user_settings.h"
#include "window_fixture.h"

namespace plumade {
namespace {

namespace fs = std::filesystem;

class KeptWorkTest : public WindowTest {
protected:
    std::string File(const std::string& name, const std::string& bytes) {
        const std::string path = Path(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Waits for the delayed save to write what the window shows now.
    void WaitForTheSave() {
        const QString shown = Editor()->toPlainText();
        QTRY_VERIFY_WITH_TIMEOUT(LoadSavedWork() && LoadSavedWork()->editorText == shown, 5000);
    }
    QString DefaultTitle() const { return QStringLiteral("Plumade by Velmora \u2192 Word/HTML/PDF/OpenDocument"); }
};

TEST_F(KeptWorkTest, TypedTextAndOptionsComeBackInTheNextWindowAsSoonAsTheyAreSaved) {
    QTest::keyClicks(Editor(), QStringLiteral("# Notes"));
    QTest::keyClick(Editor(), Qt::Key_Return);
    QTest::keyClicks(Editor(), QStringLiteral("typed text"));
    Find<QCheckBox>("removeRulesCheck")->setChecked(true);
    Find("listStyleGroup")->findChildren<QRadioButton*>().at(2)->setChecked(true);
    WaitForTheSave();
    // Saved while the window is still open: a crash now loses nothing.
    const std::optional<SavedWork> saved = LoadSavedWork();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->options.Choice(kRemoveRulesStep), 1);
    EXPECT_EQ(saved->options.Choice(kListStyleStep), 2);

    OpenWindow();
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("# Notes\ntyped text"));
    EXPECT_TRUE(Find<QCheckBox>("removeRulesCheck")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>("removeHeadingEmojisCheck")->isChecked());
    EXPECT_TRUE(Find("listStyleGroup")->findChildren<QRadioButton*>().at(2)->isChecked());
    EXPECT_EQ(StatusText(), QStringLiteral("Your text from last time is back."));
    EXPECT_EQ(window->windowTitle(), DefaultTitle());

    // Clear empties what is kept too; the options stay.
    answerYes = true;
    Click("clearButton");
    OpenWindow();
    EXPECT_EQ(Editor()->toPlainText(), QString());
    EXPECT_EQ(StatusText(), QStringLiteral("Ready"));
    EXPECT_TRUE(Find<QCheckBox>("removeRulesCheck")->isChecked());
}

TEST_F(KeptWorkTest, TypingWithoutAPauseIsSavedAllTheSame) {
    // A key every 300 ms, never the pause a save waits for, for 6.6 seconds.
    for (int key = 0; key < 22; ++key) {
        QTest::keyClick(Editor(), Qt::Key_A);
        QTest::qWait(300);
    }
    const std::optional<SavedWork> saved = LoadSavedWork();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->editorText.startsWith(QStringLiteral("aaaaaaaaaa"))) << saved->editorText.toStdString();
}

TEST_F(KeptWorkTest, TheWindowNamesTheFileItsTextCameFromAndTheSaveDialogProposesItsName) {
    const std::string answer = File("answer.md", "# A heading\n\ntext\n");
    window->openFiles({QString::fromStdString(answer)});
    EXPECT_EQ(window->windowTitle(), QStringLiteral("answer.md \u2014 Plumade"));
    Click("exportButton");  // the dialog is cancelled
    // Edits keep the file: the user is working on its answer.
    QTest::keyClicks(Editor(), QStringLiteral("more"));
    Click("exportButton");
    EXPECT_EQ(proposedNames, (std::vector<Text>{u"answer", u"answer"}));

    // The next window still knows it.
    WaitForTheSave();
    OpenWindow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("answer.md \u2014 Plumade"));

    // Pasted text has no file: its first heading, fit for a file name, or the dated name.
    struct PastedCase {
        QString text;
        Text proposed;
    };
    const PastedCase cases[] = {
        {QStringLiteral("Intro\n\n## Binary **search** \U0001F50D\n# Later"), u"Binary search \U0001F50D"},
        {QStringLiteral("# ../etc/passwd\n"), u"-etc-passwd"},
        {QStringLiteral("```\n# in code\n```\nno heading"), u"Plumade by Velmora_"},
    };
    for (const PastedCase& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QGuiApplication::clipboard()->setText(c.text);
        Click("pasteReplaceButton");
        EXPECT_EQ(window->windowTitle(), DefaultTitle());
        proposedNames.clear();
        Click("exportButton");
        ASSERT_EQ(proposedNames.size(), 1u);
        EXPECT_EQ(proposedNames[0].substr(0, c.proposed.size()), c.proposed);
    }
}

TEST_F(KeptWorkTest, TheRecentMenuHoldsTheLastTenFilesLatestFirstAndOpensThem) {
    std::vector<std::string> files;
    for (int i = 0; i < 11; ++i) files.push_back(File("answer" + std::to_string(i) + ".md", std::to_string(i)));
    for (const std::string& file : files) window->openFiles({QString::fromStdString(file)});
    window->openFiles({QString::fromStdString(files[3])});  // opened again: it moves to the top

    QMenu* menu = Find<QToolButton>("recentButton")->menu();
    ASSERT_NE(menu, nullptr);
    emit menu->aboutToShow();
    QStringList entries;
    for (const QAction* entry : menu->actions()) entries << entry->text();
    QStringList expected{QString::fromStdString(files[3])};
    for (int i = 10; expected.size() < kRecentFileCount; --i) {
        if (i != 3) expected << QString::fromStdString(files[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(entries, expected);
    // Ctrl+O's dialog starts in the folder of the last file opened.
    fs::create_directories(Path("elsewhere"));
    window->openFiles({QString::fromStdString(File("elsewhere/last.md", "last"))});
    QString startFolder;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        startFolder = dialog->directory().absolutePath();
        dialog->reject();
    });
    EXPECT_EQ(ChooseAnswerFile(window.get()), std::nullopt);
    EXPECT_EQ(startFolder.toStdString(), Path("elsewhere"));

    emit menu->aboutToShow();
    menu->actions().at(2)->trigger();  // after last.md and answer3.md
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("10"));
    EXPECT_EQ(StatusText(), QStringLiteral("Opened \"answer10.md\"."));
}

}  // namespace
}  // namespace plumade
