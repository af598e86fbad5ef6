/*
 * Drives the main window through WindowTest. A test pastes or sets the editor text, sets the
 * cleanup options, and clicks Export; chosenFile gives the dialog's answer and a shell script from
 * WriteConverter acts as the converter. Each click returns only when the export has ended, so the
 * checks afterwards cover the written file, the status line, the boxes, the opened files and the
 * button caption. Watcher timers fire during a running export to check the busy state, cancelling
 * by button or Esc, and closing the window. RememberedFolderTest uses the real save dialog to
 * check the folder and type kept across a restart.
 */
#include <QCheckBox>
#include <QCursor>
#include <QFileDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "cleanup_options.h"
#include "export/export_document.h"
#include "window_fixture.h"

namespace plumade {
namespace {

// Copies the script's first argument to its third. The exported file therefore equals the prepared
// Markdown the converter was handed, which the tests compare against PrepareMarkdown.
constexpr const char* kCopyingConverter = R"(cp "$1" "$3")";

class ExportButtonTest : public WindowTest {
protected:
    // Exports to the file the dialog returns; the click returns when the export has ended.
    void ExportTo(const std::string& name, int filterEntry) {
        // filterEntry counts from 1: 1 is Word, 2 is HTML, matching the dialog's 0-based list plus
        // one.
        chosenFile = ChosenExportFile{Path(name), filterEntry};
        Click("exportButton");
    }
    void PasteReplace(const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        Click("pasteReplaceButton");
    }
    void SetOptions(bool removeRules, bool removeHeadingEmojis, ListStyle listStyle) {
        Find<QCheckBox>("removeRulesCheck")->setChecked(removeRules);
        Find<QCheckBox>("removeHeadingEmojisCheck")->setChecked(removeHeadingEmojis);
        // The radio button is picked by the ListStyle value as an index, so the enum order must
        // match the order of the buttons in the group.
        QTest::mouseClick(Find("listStyleGroup")->findChildren<QRadioButton*>().at(static_cast<int>(listStyle)),
                          Qt::LeftButton);
    }
};

TEST_F(ExportButtonTest, SuccessOpensTheDocumentAndSaysSo) {
    WriteConverter(kCopyingConverter);
    PasteReplace(QStringLiteral("# Report\n\nBody text"));
    ExportTo("Report", 1);

    const std::string target = Path("Report.docx");
    // Pasted text is proposed under its first heading.
    EXPECT_EQ(proposedNames, std::vector<Text>{u"Report"});
    // An empty option set is what the export prepares when no option is on.
    EXPECT_EQ(Contents(target), PrepareMarkdown(u"# Report\n\nBody text", {}));
    EXPECT_EQ(opened, std::vector<std::string>{target});
    EXPECT_EQ(StatusText(), QStringLiteral("Export completed."));
    EXPECT_THAT(boxes, OnlyBox(BoxKind::Plain, u"Export completed successfully."));
    EXPECT_TRUE(outsideCallsOnUiThread);
}

TEST_F(ExportButtonTest, TheHtmlEntryGivesABareNameItsExtension) {
    WriteConverter(kCopyingConverter);
    Editor()->setPlainText(QStringLiteral("text"));
    ExportTo("page", 2);
    // The bare name "page" chosen with entry 2 is opened as "page.html".
    EXPECT_EQ(opened, std::vector<std::string>{Path("page.html")});
}

TEST_F(ExportButtonTest, AFailingConverterIsReportedWithItsExitCode) {
    // The script writes to stderr and exits with 3. The box starts with the exit code, and nothing
    // is opened.
    WriteConverter("echo 'bad input' >&2\nexit 3");
    Editor()->setPlainText(QStringLiteral("text"));
    ExportTo("Report", 1);
    EXPECT_EQ(StatusText(), QStringLiteral("Export failed."));
    EXPECT_THAT(boxes, OnlyBox(BoxKind::Plain, BeginsWith(u"Error: Pandoc exited with code 3.")));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(outsideCallsOnUiThread);
}

TEST_F(ExportButtonTest, AnUnsupportedExtensionIsReportedWithoutRunningTheConverter) {
    // The script would leave a ".ran" marker next to its output, so the missing marker later
    // proves the extension was refused before the converter started.
    WriteConverter("touch \"$3.ran\"\n" + std::string(kCopyingConverter));
    Editor()->setPlainText(QStringLiteral("text"));
    QString captionUnderTheBox;
    whenBoxShown = [&] { captionUnderTheBox = Find<QAbstractButton>("exportButton")->text(); };
    ExportTo("notes.txt", 2);
    // The caption is read while the box is up, and it is already the idle "&EXPORT".
    EXPECT_EQ(captionUnderTheBox, QStringLiteral("&EXPORT"));  // nothing left to cancel
    EXPECT_THAT(boxes, OnlyBox(BoxKind::Plain, u"Error: Unsupported file format.\nSave the document with the "
                                               u"extension .docx, .html, .pdf or .odt."));
    EXPECT_EQ(StatusText(), QStringLiteral("Export failed."));
    EXPECT_FALSE(std::filesystem::exists(Path("notes.txt.ran")));
    EXPECT_TRUE(opened.empty());
}

TEST_F(ExportButtonTest, CancellingTheDialogExportsNothing) {
    WriteConverter(kCopyingConverter);
    Editor()->setPlainText(QStringLiteral("text"));
    // An empty chosenFile is a cancelled dialog. A name is still proposed once, but no temporary
    // file is left and the status stays "Ready".
    chosenFile.reset();
    Click("exportButton");
    EXPECT_EQ(proposedNames.size(), 1u);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(StatusText(), QStringLiteral("Ready"));
    EXPECT_FALSE(std::filesystem::exists(TemporaryFile()));
}

TEST_F(ExportButtonTest, TheOptionsAsSetWhenExportingReachTheCleanUp) {
    WriteConverter(kCopyingConverter);
    // A heading emoji, a "---" rule and emoji-led lines give each option something to change.
    const Text source = u"# \U0001F680 Launch plan\n\nIntro line\n\n---\n\n\u2705 Done item\n\u2705 Tested item\n";
    PasteReplace(QString::fromStdU16String(source));
    const std::string unchanged = PrepareMarkdown(source, {});
    struct OptionCase {
        ListStyle listStyle;
        bool removeRules;
        bool removeHeadingEmojis;
    };
    const OptionCase cases[] = {
        {ListStyle::Normal, false, false},    {ListStyle::Normal, true, false},
        {ListStyle::Normal, false, true},     {ListStyle::KeepEmoji, false, false},
        {ListStyle::EmojiOnly, false, false}, {ListStyle::EmojiOnly, true, true},
    };
    int run = 0;
    // The options are set before each export, and each run writes a new file, so a result can
    // never be mistaken for an earlier one.
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(run);
        SetOptions(c.removeRules, c.removeHeadingEmojis, c.listStyle);
        const std::string name = "options" + std::to_string(run++) + ".html";
        ExportTo(name, 2);
        const std::string exported = Contents(Path(name));
        EXPECT_EQ(exported, PrepareMarkdown(source, ChosenOptions(c.listStyle, c.removeRules, c.removeHeadingEmojis)));
        const bool anyOption = c.removeRules || c.removeHeadingEmojis || c.listStyle != ListStyle::Normal;
        // Any option that is on must change the output; with all options off the output must equal
        // the unchanged preparation.
        EXPECT_EQ(exported != unchanged, anyOption);
    }
}

TEST_F(ExportButtonTest, ThePastedTextIsExportedUntilTheEditorChanges) {
    WriteConverter(kCopyingConverter);
    PasteReplace(QStringLiteral("pasted\nline"));
    Editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(Editor(), " edited");
    ExportTo("edited.html", 2);
    // After typing, the export reads the editor, whose lines come back joined with "\r\n".
    EXPECT_EQ(Contents(Path("edited.html")), PrepareMarkdown(u"pasted\r\nline edited\r\n", {}));

    PasteReplace(QStringLiteral("second paste"));
    // Undo changes the editor, so the second paste is dropped; the editor is back to the edited
    // text, and that is what gets exported.
    Click("undoButton");
    ExportTo("undone.html", 2);
    EXPECT_EQ(Contents(Path("undone.html")), PrepareMarkdown(u"pasted\r\nline edited\r\n", {}));
}

TEST_F(ExportButtonTest, WhileTheConverterRunsTheWindowIsPaintedBusyAndItsControlsTakeNoInput) {
    // The converter waits until the test has looked at the window.
    const std::string release = Path("release");
    // The script checks every 0.05 s for the release file, holding the export open until the
    // watcher creates it.
    WriteConverter("while [ ! -e '" + release + "' ]; do sleep 0.05; done\n" + kCopyingConverter);
    Editor()->setPlainText(QStringLiteral("text"));
    bool looked = false;
    bool busyCursor = false;
    QTimer watcher;
    // The timer fires every 20 ms while the export waits. It acts once, at the first tick that
    // shows the running status. Because the editor still reads "text" at the end, the typing and
    // the Yes-answered Clear made during the run had no effect.
    QObject::connect(&watcher, &QTimer::timeout, window.get(), [&] {
        if (looked || StatusText() != QStringLiteral("Running pandoc...")) return;
        looked = true;
        busyCursor = QApplication::overrideCursor() != nullptr &&
                     QApplication::overrideCursor()->shape() == Qt::BusyCursor;
        window->repaint();
        QTest::keyClicks(Editor(), "typed");
        answerYes = true;
        Click("clearButton");
        // Creating the file lets the waiting script go on to its copy.
        std::ofstream{release};
    });
    watcher.start(20);
    ExportTo("slow.docx", 1);

    EXPECT_TRUE(looked);
    EXPECT_TRUE(busyCursor);
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("text"));
    EXPECT_EQ(StatusText(), QStringLiteral("Export completed."));
    EXPECT_THAT(boxes, OnlyBox(BoxKind::Plain, u"Export completed successfully."));
    // The busy cursor is removed once the export has ended.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ExportButtonTest, ClosingTheWindowDuringAnExportEndsTheConverterAndRemovesItsFolder) {
    // The converter notes its process and would run for ever.
    const std::string noted = Path("converter-pid");
    // "$$" is the script's process id. The watcher waits for this file, so the close comes only
    // once the converter is running.
    WriteConverter("echo $$ > '" + noted + "'\nwhile true; do sleep 0.05; done\n");
    Editor()->setPlainText(QStringLiteral("text"));
    bool closed = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, window.get(), [&] {
        if (closed || !std::filesystem::exists(noted)) return;
        closed = true;
        window->close();
    });
    watcher.start(20);
    const auto start = std::chrono::steady_clock::now();
    ExportTo("slow.docx", 1);
    const auto took = std::chrono::steady_clock::now() - start;
    QCoreApplication::processEvents();  // the close the export held back

    ASSERT_TRUE(closed);
    // The script loops for ever, so an early return shows that the close ended it.
    EXPECT_LT(took, std::chrono::seconds(5));  // ended by the close, long before the time limit
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(opened.empty());
    const pid_t converter = std::stoi(Contents(noted));
    // Signal 0 only tests whether the process exists. A process that had ended but was not yet
    // reaped would still pass, so -1 means both.
    EXPECT_EQ(kill(converter, 0), -1);  // ended and reaped
    EXPECT_FALSE(std::filesystem::exists(Path("slow.docx")));
    // Whatever the export placed under "private" has been removed.
    EXPECT_TRUE(!std::filesystem::exists(Path("private")) || std::filesystem::is_empty(Path("private")));
}

TEST_F(ExportButtonTest, AnEmptyOrBlankEditorIsRefusedWithoutADialog) {
    WriteConverter(kCopyingConverter);
    // A null string and a whitespace-only paste are both refused. So is blank text set directly in
    // the editor, below.
    for (const QString& text : {QString(), QStringLiteral("  \n\t\n ")}) {
        PasteReplace(text);
        Click("exportButton");
        EXPECT_EQ(StatusText(), QStringLiteral("There is nothing to export yet: paste an answer first."));
    }
    Editor()->setPlainText(QStringLiteral("\n \n"));
    Click("exportButton");
    EXPECT_EQ(StatusText(), QStringLiteral("There is nothing to export yet: paste an answer first."));
    // None of these reached the dialog, and none created the "private" folder.
    EXPECT_TRUE(proposedNames.empty());
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(std::filesystem::exists(Path("private")));
}

TEST_F(ExportButtonTest, ARunningExportShowsItsSecondsAndCanBeCancelledByButtonOrEsc) {
    // The converter notes its process and would run for ever.
    const std::string noted = Path("converter-pid");
    WriteConverter("echo $$ > '" + noted + "'\nwhile true; do sleep 0.05; done\n");
    Editor()->setPlainText(QStringLiteral("text"));
    const std::string target = Path("report.docx");
    // A cancelled export must not overwrite or remove this earlier file.
    std::ofstream(target) << "the earlier report";
    const char* ways[] = {"button", "Esc"};
    for (const std::string way : ways) {
        SCOPED_TRACE(way);
        std::filesystem::remove(noted);
        QString caption;
        bool cancelled = false;
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, window.get(), [&] {
            // Waits for the first second counted.
            if (cancelled || StatusText() != QStringLiteral("Running pandoc... 1 s")) return;
            cancelled = true;
            caption = Find<QAbstractButton>("exportButton")->text();
            if (way == "button")
                Click("exportButton");
            else
                QTest::keyClick(Editor(), Qt::Key_Escape);
        });
        watcher.start(20);
        const auto start = std::chrono::steady_clock::now();
        ExportTo("report.docx", 1);
        const auto took = std::chrono::steady_clock::now() - start;

        ASSERT_TRUE(cancelled);
        // While running, the export button reads "Cancel export"; afterwards it is back to
        // "&EXPORT".
        EXPECT_EQ(caption, QStringLiteral("Cancel export"));
        EXPECT_LT(took, std::chrono::seconds(5));  // long before the time limit
        EXPECT_EQ(StatusText(), QStringLiteral("Export cancelled."));
        EXPECT_TRUE(boxes.empty());
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(kill(std::stoi(Contents(noted)), 0), -1);  // ended and reaped
        EXPECT_EQ(Contents(target), "the earlier report");
        // Here "private" must exist, since std::filesystem::is_empty throws for a missing path,
        // and it must be emptied.
        EXPECT_TRUE(std::filesystem::is_empty(Path("private")));
        EXPECT_EQ(Find<QAbstractButton>("exportButton")->text(), QStringLiteral("&EXPORT"));
        EXPECT_TRUE(window->isVisible());
    }
    // The next export runs as usual; by its closing box there is nothing left to cancel.
    WriteConverter(kCopyingConverter);
    QString captionUnderTheBox;
    whenBoxShown = [&] { captionUnderTheBox = Find<QAbstractButton>("exportButton")->text(); };
    ExportTo("report.docx", 1);
    EXPECT_EQ(StatusText(), QStringLiteral("Export completed."));
    EXPECT_EQ(captionUnderTheBox, QStringLiteral("&EXPORT"));
    // The normal export replaces the earlier report with the prepared editor text.
    EXPECT_EQ(Contents(target), PrepareMarkdown(u"text\r\n", {}));
}

// The dialog as the user sees it: where it opens, and what it proposes.
class RememberedFolderTest : public ExportButtonTest {
protected:
    struct Seen {
        QString folder;
        QString type;
        QString name;
    };
    // Exports through the program's own dialog, saving as `name` in `folder`;
    // gives what the dialog showed when it opened.
    Seen ExportThroughTheDialog(const std::string& folder, const QString& name) {
        // With realSaveDialog set, the click opens the program's real dialog. The zero-delay shot
        // runs once the dialog's own event loop is going.
        realSaveDialog = true;
        Seen seen;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // A failing ASSERT here returns only from the lambda, not from the test.
            ASSERT_NE(dialog, nullptr);
            seen = {dialog->directory().absolutePath(), dialog->selectedNameFilter(),
                    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text()};
            dialog->setDirectory(QString::fromStdString(folder));
            dialog->selectFile(name);
            static_cast<QDialog*>(dialog)->accept();  // as the Save button does
        });
        Click("exportButton");
        return seen;
    }
};

TEST_F(RememberedFolderTest, TheDialogOpensWhereTheLastWrittenExportWentAlsoAfterARestart) {
    WriteConverter(kCopyingConverter);
    std::filesystem::create_directories(Path("Reports"));
    std::filesystem::create_directories(Path("Elsewhere"));
    Editor()->setPlainText(QStringLiteral("text"));
    const Seen first = ExportThroughTheDialog(Path("Reports"), QStringLiteral("first"));
    // The first export has no remembered folder, so the dialog does not open in "Reports".
    EXPECT_NE(first.folder.toStdString(), Path("Reports"));
    ASSERT_TRUE(std::filesystem::exists(Path("Reports/first.docx")));

    // A failed export is not remembered.
    WriteConverter("exit 3");
    ExportThroughTheDialog(Path("Elsewhere"), QStringLiteral("failed"));
    ASSERT_EQ(StatusText(), QStringLiteral("Export failed."));

    // Dropping and reopening the window acts as a restart, so the folder must be kept beyond the
    // window itself.
    window.reset();  // the program ends, and starts again
    OpenWindow();
    WriteConverter(kCopyingConverter);
    Editor()->setPlainText(QStringLiteral("text"));
    const Seen second = ExportThroughTheDialog(Path("Reports"), QStringLiteral("second"));
    EXPECT_EQ(second.folder.toStdString(), Path("Reports"));
    // The type and the name are as at any first export.
    EXPECT_EQ(second.type, QStringLiteral("Word Document (*.docx)"));
    // The proposed name is the default stamped name.
    EXPECT_TRUE(second.name.startsWith(QStringLiteral("Plumade by Velmora_"))) << second.name.toStdString();
    EXPECT_TRUE(std::filesystem::exists(Path("Reports/second.docx")));

    // The type of the last written export is selected the next time.
    ExportThroughTheDialog(Path("Reports"), QStringLiteral("third.html"));
    ASSERT_TRUE(std::filesystem::exists(Path("Reports/third.html")));
    window.reset();
    OpenWindow();
    Editor()->setPlainText(QStringLiteral("text"));
    // After "third.html" was written, the next start selects the HTML entry.
    EXPECT_EQ(ExportThroughTheDialog(Path("Reports"), QStringLiteral("fourth")).type,
              QStringLiteral("HTML Document (*.html)"));
    EXPECT_TRUE(std::filesystem::exists(Path("Reports/fourth.html")));
}

}  // namespace
}  // namespace plumade
