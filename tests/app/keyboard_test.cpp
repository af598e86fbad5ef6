// The window from the keyboard alone: focus order, the moves between ribbon
// and editor, the shortcuts, and a whole export without the mouse.
#include <QAccessible>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include "cleanup_options.h"
#include "export/export_document.h"
#include "window_fixture.h"

namespace plumade {
namespace {

class KeyboardTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    static QWidget* Focus() { return QApplication::focusWidget(); }
    static QString FocusName() { return Focus() ? Focus()->objectName() : QString(); }
    // Keys go where the keyboard's input goes: to the focused control.
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Focus(), key, modifiers);
    }
};

TEST_F(KeyboardTest, TabVisitsEveryRibbonControlInReadingOrderThenExportThenTheEditor) {
    const QStringList ribbon = {"recentButton", "copyAsDocumentButton", "previewButton", "showChangesCheck", "subscribeTabButton", "pasteReplaceButton", "cutButton", "copyButton", "pasteInsertButton", "selectAllButton",
                                "undoButton", "clearButton", "removeRulesCheck", "removeHeadingEmojisCheck"};
    const QStringList support = {"tutorialButton", "subscribeButton", "websiteButton", "aboutButton"};
    EXPECT_EQ(FocusName(), QStringLiteral("editor"));
    Find("recentButton")->setFocus(Qt::TabFocusReason);
    const QList<QRadioButton*> styles = Find("listStyleGroup")->findChildren<QRadioButton*>();
    QStringList visited;
    for (int step = 0; step < 20 && Focus() != Editor(); ++step) {
        const bool option = Focus() == styles[0];
        visited << (option ? QStringLiteral("option") : FocusName());
        // The arrows move among the list style's options and choose them.
        if (option) {
            Key(Qt::Key_Down);
            EXPECT_EQ(Focus(), styles[1]);
            EXPECT_TRUE(styles[1]->isChecked());
            Key(Qt::Key_Up);
            EXPECT_TRUE(styles[0]->isChecked());
        }
        Key(Qt::Key_Tab);
    }
    EXPECT_EQ(Focus(), Editor());
    // Tab reaches the chosen option of the list style, as in any group of
    // options, and EXPORT before the editor, which keeps Tab.
    EXPECT_EQ(visited, ribbon + QStringList({"option"}) + support + QStringList({"exportButton"}));

    // In the editor Tab types a tab; Ctrl+Tab and F6 go to the ribbon and back.
    Key(Qt::Key_Tab);
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("\t"));
    EXPECT_EQ(Focus(), Editor());
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(FocusName(), QStringLiteral("aboutButton"));  // where the ribbon's focus last was
    Key(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Focus(), Editor());
    Key(Qt::Key_F6);
    EXPECT_EQ(FocusName(), QStringLiteral("aboutButton"));
    Key(Qt::Key_F6);
    EXPECT_EQ(Focus(), Editor());
    // Shift+Tab goes back from EXPORT into the ribbon, and from the first
    // ribbon control round to the editor.
    Find("exportButton")->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(FocusName(), QStringLiteral("aboutButton"));
    Find("recentButton")->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), Editor());
}

TEST_F(KeyboardTest, TabReachesExportAndSpaceThereExports) {
    WriteConverter(R"(cp "$1" "$3")");
    chosenFile = ChosenExportFile{Path("tabbed.html"), 2};
    QTest::keyClicks(Focus(), "text");
    Key(Qt::Key_F6);  // to the ribbon
    while (FocusName() != QStringLiteral("exportButton") && FocusName() != QStringLiteral("editor")) Key(Qt::Key_Tab);
    ASSERT_EQ(FocusName(), QStringLiteral("exportButton"));
    Key(Qt::Key_Space);
    EXPECT_EQ(Contents(Path("tabbed.html")), PrepareMarkdown(u"text\r\n", {}));
    EXPECT_EQ(StatusText(), QStringLiteral("Export completed."));
}

TEST_F(KeyboardTest, EveryControlHasANameADescriptionAndShowsItsShortcut) {
    QList<QWidget*> controls;
    for (QWidget* widget : window->findChildren<QWidget*>())
        if (widget->focusPolicy() != Qt::NoFocus && widget->isVisible()) controls << widget;
    EXPECT_GE(controls.size(), 19);
    for (QWidget* control : controls) {
        SCOPED_TRACE(control->objectName().toStdString() + " " + control->metaObject()->className());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty());
        EXPECT_FALSE(accessible->text(QAccessible::Description).isEmpty());
    }
    const std::pair<const char*, const char*> shortcuts[] = {
        {"exportButton", "EXPORT (Ctrl+E)"},
        {"pasteReplaceButton", "Paste Replace (Ctrl+Shift+V)"},
        {"pasteInsertButton", "Paste Insert (Ctrl+Shift+I)"},
        {"aboutButton", "About (F1)"},
    };
    for (const auto& [name, tip] : shortcuts) EXPECT_EQ(Find(name)->toolTip(), QString::fromLatin1(tip)) << name;
}

TEST_F(KeyboardTest, ShortcutsAndMnemonicsWorkFromTheEditor) {
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("pasted"));
    EXPECT_EQ(StatusText(), QStringLiteral("Content pasted to editor."));
    Editor()->moveCursor(QTextCursor::Start);
    QGuiApplication::clipboard()->setText(QStringLiteral("more "));
    Key(Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("more pasted"));
    EXPECT_EQ(Focus(), Editor());

    // A mnemonic clicks its control after showing it pressed for a moment.
    Key(Qt::Key_H, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Find<QCheckBox>("removeRulesCheck")->isChecked(); }));
    Key(Qt::Key_K, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Find("listStyleGroup")->findChildren<QRadioButton*>().at(1)->isChecked(); }));

    QString shown;
    QTimer::singleShot(0, [&] {
        QWidget* about = QApplication::activeModalWidget();
        ASSERT_NE(about, nullptr);
        shown = about->windowTitle();
        QTest::keyClick(about, Qt::Key_Escape);
    });
    Key(Qt::Key_F1);
    EXPECT_EQ(shown, QStringLiteral("About"));
}

TEST_F(KeyboardTest, AWholeExportFromTheKeyboardAlone) {
    WriteConverter(R"(cp "$1" "$3")");
    realSaveDialog = true;
    const std::string target = Path("keyboard.html");

    for (const char* line : {"# Plan", "", "---", "", "* Done"}) {
        QTest::keyClicks(Focus(), line);
        Key(Qt::Key_Return);
    }
    Key(Qt::Key_Tab, Qt::ControlModifier);  // to the ribbon
    while (FocusName() != QStringLiteral("removeRulesCheck")) Key(Qt::Key_Tab);
    Key(Qt::Key_Space);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);  // the checked list style option
    Key(Qt::Key_Down);  // the next one, "Keep Emoji in Bullet List"
    Key(Qt::Key_F6);    // back to the editor

    // Types the file name into the save dialog, then presses Return until it
    // closes (the first Return may only close the name completer's list).
    bool typedIntoDialog = false;
    QTimer typist;
    QObject::connect(&typist, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        if (!typedIntoDialog) {
            // The dialog puts the cursor in its name field once it is up.
            if (!qobject_cast<QLineEdit*>(Focus())) return;
            Key(Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(Focus(), QString::fromStdString(target));
            typedIntoDialog = true;
        }
        Key(Qt::Key_Return);
    });
    typist.start(20);
    Key(Qt::Key_E, Qt::ControlModifier);

    EXPECT_TRUE(typedIntoDialog);
    EXPECT_TRUE(Find<QCheckBox>("removeRulesCheck")->isChecked());
    EXPECT_TRUE(Find("listStyleGroup")->findChildren<QRadioButton*>().at(1)->isChecked());
    EXPECT_EQ(Contents(target),
              PrepareMarkdown(u"# Plan\r\n\r\n---\r\n\r\n* Done\r\n", ChosenOptions(ListStyle::KeepEmoji, true, false)));
    EXPECT_EQ(Contents(target).find("---\r\n\r\n* Done"), std::string::npos);  // the rule went
    EXPECT_EQ(opened, std::vector<std::string>{target});
    EXPECT_EQ(StatusText(), QStringLiteral("Export completed."));
    EXPECT_THAT(boxes, OnlyBox(BoxKind::Plain, u"Export completed successfully."));
}

}  // namespace
}  // namespace plumade
