// Files dropped on the window, handed to the program or opened with Ctrl+O: a
// Markdown or text file's text replaces the editor's like Paste Replace; a
// file that cannot go in leaves all as it was.
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "window_fixture.h"

namespace plumade {
namespace {

class FileDropTest : public WindowTest {
protected:
    std::string File(const std::string& name, const std::string& bytes) {
        const std::string path = Path(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Drags the file over the target and drops it there, as the mouse would.
    // True when the target took the drag.
    static bool Drop(QWidget* target, const std::string& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
        const QPoint place = target->rect().center();
        QDragEnterEvent enter(place, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent drop(place, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }
};

TEST_F(FileDropTest, AMarkdownOrTextFileDroppedOnEditorOrWindowIsPastedLikePasteReplace) {
    struct DropCase {
        const char* name;
        std::string bytes;
        bool onEditor;
        QString shown;
    };
    const DropCase cases[] = {
        {"answer.md", "# Title\n\n* \xE2\x9C\x85 done\n", true, QStringLiteral("# Title\n\n* \u2705 done\n")},
        {"notes.TXT", "\xEF\xBB\xBFplain text", false, QStringLiteral("plain text")},
        {"long.markdown", "line", true, QStringLiteral("line")},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        Editor()->setPlainText(QStringLiteral("before"));
        QWidget* target = c.onEditor ? Editor()->viewport() : Find("ribbon");
        EXPECT_TRUE(Drop(target, File(c.name, c.bytes)));
        EXPECT_EQ(Editor()->toPlainText(), c.shown);
        EXPECT_EQ(StatusText(), QStringLiteral("Dropped \"%1\" into the editor.").arg(QString::fromLatin1(c.name)));
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FileDropTest, AFileThatCannotGoInIsExplainedAndTheEditorStaysAsItWas) {
    const std::string tooLarge = Path("huge.md");
    std::ofstream(tooLarge) << "x";
    std::filesystem::resize_file(tooLarge, 20 * 1024 * 1024 + 1);
    struct RefusedCase {
        std::string path;
        const char16_t* says;
    };
    const RefusedCase cases[] = {
        {File("latin1.md", "caf\xE9 au lait"), u"The file \"latin1.md\" is not UTF-8 text: byte 3 is not valid UTF-8."},
        {tooLarge, u"The file \"huge.md\" is larger than 20 MB"},
        // The name's controls are shown, not obeyed: no fake line in the box.
        {File("a\x1b[2J\nb.md", "caf\xE9"), u"The file \"a\\x1b[2J\\x0ab.md\" is not UTF-8 text"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.path);
        boxes.clear();
        Editor()->setPlainText(QStringLiteral("kept"));
        EXPECT_TRUE(Drop(Editor()->viewport(), c.path));
        ASSERT_THAT(boxes, OnlyBox(BoxKind::Plain, BeginsWith(c.says)));
        EXPECT_NE(boxes[0].text.find(u"The editor is unchanged."), Text::npos);
        EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("kept"));
        EXPECT_EQ(StatusText(), QStringLiteral("Ready"));
    }
}

TEST_F(FileDropTest, FilesHandedToTheProgramOrOpenedWithCtrlOGoInAsADroppedOneDoes) {
    // As a file manager hands them over: several files, the first goes in,
    // whatever its name, since a file manager's Open With may hand it any file.
    window->openFiles({QString::fromStdString(File("README", "first\r\nfile")),
                       QString::fromStdString(File("second.md", "second"))});
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("first\nfile"));
    EXPECT_EQ(StatusText(), QStringLiteral("Opened \"README\"."));

    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    answerFile = File("opened.txt", "\xEF\xBB\xBFopened");
    QTest::keyClick(Editor(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("opened"));
    EXPECT_EQ(StatusText(), QStringLiteral("Opened \"opened.txt\"."));
    answerFile.reset();  // the dialog cancelled
    QTest::keyClick(Editor(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("opened"));
    EXPECT_TRUE(boxes.empty());

    // The same rules as for a dropped file, and the box speaks of opening.
    window->openFiles({QString::fromStdString(File("latin1.md", "caf\xE9"))});
    EXPECT_THAT(boxes, OnlyBox(BoxKind::Plain, BeginsWith(u"The file \"latin1.md\" is not UTF-8 text")));
    EXPECT_NE(boxes[0].text.find(u"Save it as UTF-8 and open it again."), Text::npos);
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("opened"));
    window->openFiles({});
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(FileDropTest, OtherFilesAreRefusedRatherThanTypedInAsTheirAddress) {
    Editor()->setPlainText(QStringLiteral("kept"));
    EXPECT_FALSE(Drop(Editor()->viewport(), File("picture.png", "\x89PNG")));
    EXPECT_FALSE(Drop(Find("ribbon"), File("report.docx", "PK")));
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("kept"));
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
}  // namespace plumade
