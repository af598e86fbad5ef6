/*
 * Drives the main window through the shared WindowTest fixture: each test acts on `window` by
 * object name and checks the editor, the status text and what the fixture's fakes record (`boxes`,
 * `opened`, `proposedNames`), with `answerYes` and `openingFails` steering the fakes beforehand.
 * Three free helpers read the drawn or edited state: whether an icon has any visible pixel, a text
 * selection by position, and the contrast of a painted area. FirstStartTest reopens the window
 * after pointing HOME and the desktop variables at a scratch home and installing a recording
 * platform, so the first-start install runs for real while starting the copy and quitting are only
 * logged. The last test checks ApplicationTitle on its own, without a window.
 */
#include <QCheckBox>
#include <QCursor>
#include <QImage>
#include <QMimeData>
#include <QRadioButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextLayout>
#include <QLayout>
#include <QTimer>

#include <plumade/maker_details.h>

#include "app/control_help.h"
#include "app/message_box.h"
#include "app/qt_text.h"
#include "fake_ports.h"
#include "window_fixture.h"

namespace plumade {
namespace {

using MainWindowTest = WindowTest;

// True when the icon paints something: it was found and its picture could be read.
bool PaintsSomething(const QIcon& icon) {
    // Converting to ARGB32 lets qAlpha read transparency whatever format the pixmap came in; an
    // icon with no picture yields an empty image, so neither loop runs and the result is false.
    const QImage image = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) return true;
    return false;
}

// textCursor returns a copy, so the moved cursor has to be set back on the editor. Setting the
// anchor at `from` and moving to `to` with KeepAnchor selects that range; on "alpha beta", 6 to 10
// selects "beta".
void SelectRange(QPlainTextEdit* editor, int from, int to) {
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

TEST_F(MainWindowTest, StartsWithItsCaptionStatusAndFixedSize) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Plumade by Velmora \u2192 Word/HTML/PDF/OpenDocument"));
    EXPECT_EQ(StatusText(), QStringLiteral("Ready"));
    // Equal minimum and maximum sizes pin the window at 969 by 586.
    EXPECT_EQ(window->minimumSize(), QSize(969, 586));
    EXPECT_EQ(window->maximumSize(), QSize(969, 586));
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);

    // The stack adds up: editor at 136 is the ribbon's 132 plus a 4 gap; the export panel at 499
    // is 136 + 355 + 8; the status bar at 563 is 499 + 56 + 8; and 563 + 23 gives the window's
    // 586. The editor's 961 width is 969 less 4 on each side.
    EXPECT_EQ(Find("ribbon")->geometry(), QRect(0, 0, 969, 132));
    EXPECT_EQ(Editor()->geometry(), QRect(4, 136, 961, 355));
    EXPECT_EQ(Find("exportPanel")->geometry(), QRect(4, 499, 961, 56));
    EXPECT_EQ(Find("exportButton")->geometry(), QRect(783, 8, 170, 40));
    EXPECT_EQ(Find("statusBar")->geometry(), QRect(0, 563, 969, 23));
    EXPECT_EQ(Editor()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(Editor()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_TRUE(Editor()->toPlainText().isEmpty());
    // Armed by the start-up sequence for the update check every 30 minutes.
    auto* timer = Find<QTimer>("updateCheckTimer");
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1800000);
}

TEST_F(MainWindowTest, OnAScreenTooSmallTheWindowShrinksAndTheEditorTakesTheLoss) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    // Index 1 is the 800 by 500 "small" screen that the test entry point configures after the
    // desktop-sized one.
    ASSERT_EQ(screens.size(), 2);
    const QRect small = screens[1]->availableGeometry();
    ASSERT_EQ(small.size(), QSize(800, 500));
    window->fitToScreen(screens[1]);
    // Activating the layout now applies the new size to the children, so their geometry below
    // reflects the shrink rather than the old size.
    window->layout()->activate();
    EXPECT_TRUE(small.contains(window->frameGeometry()));
    EXPECT_EQ(window->frameGeometry().size(), small.size());
    // The ribbon, export panel and status bar keep at least their designed heights, so the whole
    // 86-pixel loss of height has to come out of the editor.
    EXPECT_GE(Find("ribbon")->height(), 132);
    EXPECT_EQ(Find("exportPanel")->height(), 56);
    EXPECT_EQ(Find("statusBar")->height(), 23);
    // QRect::bottom is the last row inside the rectangle, so height - 1 means the status bar
    // reaches the window's lower edge.
    EXPECT_EQ(Find("statusBar")->geometry().bottom(), window->height() - 1);
    EXPECT_LT(Editor()->height(), 355);
    // Every control of the ribbon keeps its whole caption, scrolling sideways if need be.
    for (QWidget* control : Find("ribbon")->findChildren<QAbstractButton*>()) {
        if (!control->isVisible()) continue;
        EXPECT_GE(control->width(), control->sizeHint().width()) << control->objectName().toStdString();
        EXPECT_GE(control->height(), control->sizeHint().height()) << control->objectName().toStdString();
    }
}

// The spread between the lightest and the darkest pixel in an area of what a
// widget draws: small where text or a mark is drawn in its background's colour.
int LightnessSpread(QWidget* widget, const QRect& area) {
    const QImage image = widget->grab().toImage();
    // Starting at the extremes lets the first pixel set both bounds; an area of a single colour
    // gives a spread of 0. Both bounds of the area are inclusive.
    int darkest = 255;
    int lightest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const int lightness = QColor(image.pixel(x, y)).lightness();
            darkest = std::min(darkest, lightness);
            lightest = std::max(lightest, lightness);
        }
    return lightest - darkest;
}

TEST_F(MainWindowTest, UnderALightOrDarkPaletteTheRibbonsMarksAndCaptionsStandOut) {
    const QPalette platform = QApplication::palette();
    // This constructor takes the button colour, then the window colour; the text roles and the
    // base are set to white and near black below so the palette reads as dark throughout.
    QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x30, 0x30, 0x30));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    constexpr int kIndicatorEnd = 20;  // past a check box's or radio button's indicator
    for (const QPalette& palette : {platform, dark}) {
        QApplication::setPalette(palette);
        // Reopened after each palette change, so the window is built and drawn under the palette
        // being checked.
        OpenWindow();
        auto* rules = Find<QCheckBox>("removeRulesCheck");
        auto* emojiOnly = Find("listStyleGroup")->findChildren<QRadioButton*>().at(2);
        auto* paste = Find<QWidget>("pasteReplaceButton");
        auto* status = Find("statusBar")->findChild<QLabel*>();
        auto* tabs = Find<QWidget>("ribbonTabs");
        rules->setChecked(true);
        emojiOnly->setChecked(true);
        for (bool focused : {false, true}) {
            // Each area is measured both without and with keyboard focus, since a focused control
            // may draw its mark or caption differently.
            if (focused) rules->setFocus(Qt::TabFocusReason), emojiOnly->setFocus(Qt::TabFocusReason);
            const struct {
                const char* what;
                QWidget* widget;
                QRect area;
            } cases[] = {
                {"check mark", rules, QRect(0, 0, kIndicatorEnd, rules->height())},
                {"check box caption", rules, rules->rect().adjusted(kIndicatorEnd, 0, 0, 0)},
                {"radio mark", emojiOnly, QRect(0, 0, kIndicatorEnd, emojiOnly->height())},
                {"radio caption", emojiOnly, emojiOnly->rect().adjusted(kIndicatorEnd, 0, 0, 0)},
                {"button caption", paste, paste->rect().adjusted(0, paste->height() / 2, 0, 0)},
                {"tab caption", tabs, tabs->rect()},
                {"status text", status, status->rect()},
            };
            for (const auto& item : cases) {
                SCOPED_TRACE(std::string(item.what) + (palette == dark ? ", dark" : ", light") +
                             (focused ? ", focused" : ""));
                // The spread is on QColor's lightness scale of 0 to 255; at least 120 means the
                // mark or text differs clearly from its background.
                EXPECT_GE(LightnessSpread(item.widget, item.area), 120);
            }
        }
    }
    // Putting the platform palette back keeps the dark one from reaching the tests that run after
    // this one.
    QApplication::setPalette(platform);
}

TEST_F(MainWindowTest, EveryRibbonItemHasItsNameCaptionAndIcon) {
    const std::pair<const char*, const char*> buttons[] = {
        {"pasteReplaceButton", "Paste Replace"}, {"cutButton", "Cut"}, {"copyButton", "Copy"},
        {"pasteInsertButton", "Paste Insert"}, {"selectAllButton", "Select All"}, {"undoButton", "Undo"},
        {"clearButton", "Clear"}, {"tutorialButton", "Tutorial"}, {"subscribeButton", "Subscribe"},
        {"websiteButton", "Website"}, {"aboutButton", "About"}, {"subscribeTabButton", "Subscribe to Velmora"},
        {"exportButton", "EXPORT"}, {"rewriteLatexButton", "Rewrite Content in LaTeX"}, {"recentButton", "Recent"},
    };
    for (const auto& [name, caption] : buttons) {
        SCOPED_TRACE(name);
        auto* button = Find<QAbstractButton>(name);
        ASSERT_NE(button, nullptr);
        // The tool tip may add the shortcut; the caption carries a mnemonic.
        EXPECT_TRUE(button->toolTip().startsWith(QString::fromLatin1(caption))) << button->toolTip().toStdString();
        // PlainCaption drops the mnemonic marker, and captions laid out on two lines are joined
        // with a space to compare against the one-line name.
        EXPECT_EQ(PlainCaption(button->text()).replace(u'\n', u' '), QString::fromLatin1(caption));
        EXPECT_TRUE(PaintsSomething(button->icon()));
        // Every listed button is visible except the rewrite item, which exists but is not placed
        // on the ribbon.
        EXPECT_EQ(button->isVisible(), std::string(name) != "rewriteLatexButton");
    }
    for (const auto& [name, caption] : {std::pair{"removeRulesCheck", "Remove Horizontal Lines"},
                                        std::pair{"removeHeadingEmojisCheck", "Remove Headings Emojis"}}) {
        auto* box = Find<QCheckBox>(name);
        EXPECT_EQ(PlainCaption(box->text()), QString::fromLatin1(caption));
        EXPECT_EQ(box->toolTip(), QString::fromLatin1(caption));
        EXPECT_FALSE(box->isChecked());
    }
    const QList<QRadioButton*> styles = Find("listStyleGroup")->findChildren<QRadioButton*>();
    ASSERT_EQ(styles.size(), 3);
    EXPECT_EQ(PlainCaption(styles[0]->text()), QStringLiteral("Normal Bullet List (No Emoji)"));
    EXPECT_EQ(PlainCaption(styles[1]->text()), QStringLiteral("Keep Emoji in Bullet List"));
    EXPECT_EQ(PlainCaption(styles[2]->text()), QStringLiteral("Emoji Only"));
    EXPECT_TRUE(styles[0]->isChecked());
}

TEST_F(MainWindowTest, PasteReplaceShowsTheClipboardTextUpToItsFirstNul) {
    Editor()->setPlainText(QStringLiteral("old text"));
    // The text after the NUL is on the clipboard but must not reach the editor.
    QGuiApplication::clipboard()->setText(QStringLiteral("# Title\nfirst line") + QChar(u'\0') +
                                          QStringLiteral("hidden"));
    Click("pasteReplaceButton");
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("# Title\nfirst line"));
    EXPECT_EQ(StatusText(), QStringLiteral("Content pasted to editor."));
}

TEST_F(MainWindowTest, ALargePasteShowsTheBusyCursorAndSaysSoWhileTheEditorTakesIt) {
    // 600 KiB of text is large enough to take the slow path that shows the busy cursor.
    const QString large(600 * 1024, u'x');
    QString statusMeanwhile;
    bool busyMeanwhile = false;
    // contentsChange fires while the editor is taking the text, so the handler catches the status
    // and cursor as they are during the paste rather than after it.
    QObject::connect(Editor()->document(), &QTextDocument::contentsChange, window.get(), [&] {
        statusMeanwhile = StatusText();
        busyMeanwhile = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    });
    QGuiApplication::clipboard()->setText(large);
    Click("pasteReplaceButton");
    EXPECT_EQ(statusMeanwhile, QStringLiteral("Putting the text into the editor..."));
    EXPECT_TRUE(busyMeanwhile);
    EXPECT_EQ(Editor()->toPlainText().size(), large.size());
    EXPECT_EQ(StatusText(), QStringLiteral("Content pasted to editor."));
    // No override cursor left behind: the busy cursor is removed once the paste is done.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowTest, PasteReplaceWithOnlyAPictureOnTheClipboardExplains) {
    Editor()->setPlainText(QStringLiteral("kept"));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // With only an image on the clipboard there is no text, so the editor and status must stay as
    // they were and only a box explains.
    QGuiApplication::clipboard()->setImage(picture);
    Click("pasteReplaceButton");
    EXPECT_THAT(boxes, OnlyBox(BoxKind::Plain, u"No compatible text found in clipboard."));
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("kept"));
    EXPECT_EQ(StatusText(), QStringLiteral("Ready"));
}

TEST_F(MainWindowTest, PasteInsertPutsThePlainTextAtTheCursor) {
    Editor()->setPlainText(QStringLiteral("World"));
    Editor()->moveCursor(QTextCursor::Start);
    auto* rich = new QMimeData;
    rich->setHtml(QStringLiteral("<h1>Hello</h1>"));
    rich->setText(QStringLiteral("# Hello\n"));
    // The clipboard takes ownership of the mime data, so it is not deleted here. It carries HTML
    // and plain text, and only the plain text must be inserted.
    QGuiApplication::clipboard()->setMimeData(rich);
    Click("pasteInsertButton");
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("# Hello\nWorld"));
    EXPECT_EQ(StatusText(), QStringLiteral("Pasted at cursor"));
}

TEST_F(MainWindowTest, CutAndCopyMoveTheSelection) {
    Editor()->setPlainText(QStringLiteral("alpha beta"));
    SelectRange(Editor(), 6, 10);
    Click("copyButton");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("beta"));
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("alpha beta"));
    EXPECT_EQ(StatusText(), QStringLiteral("Selected text copied to clipboard."));

    SelectRange(Editor(), 0, 6);
    Click("cutButton");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("alpha "));
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("beta"));
    EXPECT_EQ(StatusText(), QStringLiteral("Selected text cut to clipboard."));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MainWindowTest, CutAndCopyWithoutSelectionOnlyExplain) {
    for (const auto& [button, message] : {std::pair{"cutButton", u"Please select text to cut."},
                                          std::pair{"copyButton", u"Please select text to copy."}}) {
        SCOPED_TRACE(button);
        boxes.clear();
        Editor()->setPlainText(QStringLiteral("alpha"));
        // Seeding the clipboard proves a click without a selection leaves it untouched.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        Click(button);
        EXPECT_THAT(boxes, OnlyBox(BoxKind::Plain, message));
        EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("alpha"));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        EXPECT_EQ(StatusText(), QStringLiteral("Ready"));
    }
}

TEST_F(MainWindowTest, ClearEmptiesTheEditorOnlyWhenAnsweredYes) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        boxes.clear();
        // answerYes sets how the fake confirmation box answers, so one loop covers both the No and
        // the Yes branch.
        answerYes = yes;
        Editor()->setPlainText(QStringLiteral("keep me?"));
        Click("clearButton");
        EXPECT_THAT(boxes, OnlyBox(BoxKind::Confirmation, u"Clear all text?", BoxButtons::YesNo));
        EXPECT_EQ(Editor()->toPlainText(), yes ? QString() : QStringLiteral("keep me?"));
        EXPECT_EQ(StatusText(), yes ? QStringLiteral("Editor cleared") : QStringLiteral("Ready"));
    }
}

TEST_F(MainWindowTest, UndoTakesBackAPasteReplaceAndDoesNothingWhenThereIsNothing) {
    // With nothing to undo the click changes neither text nor status.
    Click("undoButton");
    EXPECT_EQ(StatusText(), QStringLiteral("Ready"));

    QGuiApplication::clipboard()->setText(QStringLiteral("earlier"));
    Click("pasteReplaceButton");
    QGuiApplication::clipboard()->setText(QStringLiteral("replacement"));
    Click("pasteReplaceButton");
    // One undo takes back only the second paste, leaving the first paste's text.
    Click("undoButton");
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("earlier"));
    EXPECT_EQ(StatusText(), QStringLiteral("Undo"));
}

TEST_F(MainWindowTest, SelectAllSelectsEverything) {
    Editor()->setPlainText(QStringLiteral("two\nlines"));
    Click("selectAllButton");
    // QTextCursor::selectedText gives a line break as U+2029, the paragraph separator, not as a
    // newline.
    EXPECT_EQ(Editor()->textCursor().selectedText(), QStringLiteral("two\u2029lines"));
    EXPECT_EQ(StatusText(), QStringLiteral("All text selected"));
}

TEST_F(MainWindowTest, TheSelectionBarSelectsWholeLines) {
    Editor()->setPlainText(QStringLiteral("first\nsecond\nthird"));
    const QRect area = Editor()->contentsRect();
    // The selection bar is the child widget at the top-left of the editor's contents area; the
    // click lands at the y of the second line's cursor rectangle.
    QWidget* bar = Editor()->childAt(area.left() + 2, area.top() + 2);
    ASSERT_NE(bar, nullptr);
    QTextCursor second(Editor()->document()->findBlockByNumber(1));
    const int lineY = Editor()->cursorRect(second).center().y();
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(2, lineY));
    // The selection ends with the paragraph separator, so cutting it removes the whole line, break
    // included.
    EXPECT_EQ(Editor()->textCursor().selectedText(), QStringLiteral("second\u2029"));
    Click("cutButton");
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("first\nthird"));
}

TEST_F(MainWindowTest, TheEditorReadsAsItsLogicalLinesWhateverTheWrap) {
    QString paragraph;
    for (int word = 0; word < 200; ++word) paragraph += QStringLiteral("word%1 ").arg(word);
    Editor()->setPlainText(paragraph + QStringLiteral("\nnext"));
    // 200 words make the first block wrap onto several visual lines, which must not split it when
    // read.
    ASSERT_GT(Editor()->document()->firstBlock().layout()->lineCount(), 1);
    // The port reads logical lines, each ended with CRLF, the last one included, whatever the
    // wrapping.
    EXPECT_EQ(window->editorPort().ReadEditorLines(), paragraph.toStdU16String() + u"\r\nnext\r\n");
}

TEST_F(MainWindowTest, WebLinksOpenTheMakersPages) {
    Click("subscribeTabButton");
    Click("subscribeButton");
    Click("websiteButton");
    Click("tutorialButton");
    const std::string subscribe = std::string(maker::kChannelUrl) + "?sub_confirmation=1";
    // Both subscribe buttons open the same channel address, so it appears twice, ahead of the
    // website and playlist.
    EXPECT_EQ(opened, (std::vector<std::string>{subscribe, subscribe, maker::kWebsiteUrl, maker::kPlaylistUrl}));
    EXPECT_EQ(StatusText(), QStringLiteral("Opened %1 in the web browser.").arg(QString::fromUtf8(maker::kPlaylistUrl)));
}

TEST_F(MainWindowTest, TheUnplacedRewriteItemPutsThePromptOnTheClipboard) {
    Find<QAbstractButton>("rewriteLatexButton")->click();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Rewrite the above response")));
    EXPECT_EQ(StatusText(), QStringLiteral("Rewrite-LaTeX prompt copied to clipboard!"));
}

TEST_F(MainWindowTest, AnErrorEscapingAHandlerIsShownAndTheWindowGoesOn) {
    // The fake opener throws; the box shows the exception's message with a full stop added, and
    // the window keeps answering clicks afterwards.
    openingFails = [](const std::string&) { throw std::runtime_error("No browser is installed"); };
    Click("websiteButton");
    EXPECT_THAT(boxes, OnlyBox(BoxKind::Error, u"No browser is installed."));
    Click("selectAllButton");
    EXPECT_EQ(StatusText(), QStringLiteral("All text selected"));
}

TEST_F(MainWindowTest, AboutOpensAModalAboutWindowThatGoesWhenClosed) {
    QString shown;
    // The zero-delay timer fires inside the modal loop that the click starts, so it can read the
    // dialog's title and close it before Click returns.
    QTimer::singleShot(0, [&] {
        QWidget* about = QApplication::activeModalWidget();
        ASSERT_NE(about, nullptr);
        shown = about->windowTitle();
        about->close();
    });
    Click("aboutButton");
    EXPECT_EQ(shown, QStringLiteral("About"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(boxes.empty());
}

// The first start of a program downloaded to a scratch home: installed for
// real, with its start and the quit request recorded instead of done.
class FirstStartTest : public WindowTest {
protected:
    // Reports the program as running from the scratch Downloads folder and records each start
    // instead of starting anything.
    class RecordingPlatform : public InstallPlatform {
    public:
        std::string program;
        std::vector<std::string> started;
        std::string RunningProgramPath() override { return program; }
        void StartProgram(const std::string& path, const std::vector<std::string>&) override {
            started.push_back(path);
        }
    };

    void StartFirstTime(const std::optional<std::string>& desktopVariable = std::nullopt) {
        // The environment must be set before OpenWindow, because opening the window runs the
        // install with these paths. Leaving XDG_DATA_HOME unset makes the copy land under
        // home/.local/share, which the expectations below rely on.
        environment.Set("HOME", home);
        environment.Set("XDG_DESKTOP_DIR", desktopVariable);
        environment.Set("XDG_DATA_HOME", std::nullopt);
        std::filesystem::create_directories(home + "/Downloads");
        platform.program = home + "/Downloads/plumade";
        std::ofstream(platform.program) << "the program";
        // The end port handed to the hook is ignored in favour of programEnd, so the quit request
        // lands in `calls`.
        install = [this](MessageBoxPort& boxPort, ProgramEndPort&) { InstallProgram(boxPort, programEnd, platform, {}); };
        boxes.clear();
        OpenWindow();
    }
    // Every file below the home but the downloaded program and the installed copy's folders.
    std::vector<std::string> FilesWrittenToTheHome() {
        std::vector<std::string> written;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home)) {
            const std::string path = entry.path().string();
            // rfind with position 0 is a prefix test, keeping the installed copy's files under
            // .local/share out of the list.
            if (entry.is_regular_file() && path != platform.program && path.rfind(home + "/.local/share/", 0) != 0)
                written.push_back(path);
        }
        return written;
    }
    void ExpectOnlyTheWelcome(const Text& shortcutLine) {
        EXPECT_THAT(boxes, OnlyBox(BoxKind::Information, u"Welcome to Plumade! The app has been set up in: " +
                                                             ToText(QString::fromStdString(home)) +
                                                             u"/.local/share/Plumade\r\n" + shortcutLine));
        EXPECT_EQ(platform.started, std::vector<std::string>{home + "/.local/share/Plumade/plumade"});
        EXPECT_EQ(StatusText(), QStringLiteral("Ready"));
    }

    const std::string home = Path("home");
    RecordingPlatform platform;
    CallLog calls;
    FakeProgramEnd programEnd{calls};
};

TEST_F(FirstStartTest, WithoutADesktopFolderOnlyTheWelcomeShowsAndNothingLandsOnTheDesktop) {
    StartFirstTime();
    ExpectOnlyTheWelcome(u"It is in your desktop's application menu.");
    EXPECT_EQ(FilesWrittenToTheHome(), std::vector<std::string>{});
    EXPECT_TRUE(std::filesystem::exists(home + "/.local/share/applications/plumade.desktop"));
    // The install's only call on the program's end is a queued quit, recorded and not carried out.
    EXPECT_EQ(calls, std::vector<std::string>{"QueueQuit"});
}

TEST_F(FirstStartTest, TheShortcutGoesToTheDesktopFolderTheSessionNames) {
    const std::string desktop = home + "/Schreibtisch";
    std::filesystem::create_directories(desktop);
    // A plain Desktop folder also exists, so the shortcut landing in Schreibtisch shows the
    // session's named folder wins.
    std::filesystem::create_directories(home + "/Desktop");  // not the session's desktop
    StartFirstTime(desktop);
    ExpectOnlyTheWelcome(u"A desktop shortcut has been created.");
    EXPECT_EQ(FilesWrittenToTheHome(), std::vector<std::string>{desktop + "/Plumade by Velmora.desktop"});
}

TEST(ApplicationTitleTest, IsTheFileNameUpToItsFirstDotWithTheLettersAfterTheFirstInLowerCase) {
    EXPECT_EQ(ApplicationTitle(QStringLiteral("C:/Apps/PLUMADE.EXE")), QStringLiteral("Plumade"));
    EXPECT_EQ(ApplicationTitle(QStringLiteral("/opt/plumade/plumade")), QStringLiteral("plumade"));
    // "MyTool.v2.bin" is cut at its first dot to "MyTool", then lowered after the first letter to
    // "Mytool"; the dot in the folder "x.y" is not counted.
    EXPECT_EQ(ApplicationTitle(QStringLiteral("/x.y/MyTool.v2.bin")), QStringLiteral("Mytool"));
}

}  // namespace
}  // namespace plumade
