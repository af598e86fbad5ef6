// The About window: its layout at the initial size and after resizing, its
// texts, and a fresh modal window for every press that goes when closed.
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <plumade/maker_details.h>

#include "app/about_window.h"

namespace plumade {
namespace {

// Failures show Qt's values as text.
std::string Show(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// The lookup is by object name and type; EXPECT_NE records a failure naming the item but does not
// stop the test, so the caller may get null.
template <typename Item = QWidget>
Item* Find(QWidget* window, const char* name) {
    auto* item = window->findChild<Item*>(QString::fromLatin1(name));
    EXPECT_NE(item, nullptr) << name;
    return item;
}

// The item must be a QLabel, since findChild with QLabel* passes over other widgets of that name.
QString Text(QWidget* window, const char* name) { return Find<QLabel>(window, name)->text(); }

// Waits until the shown window has taken the size and laid out its items.
void ResizeAndSettle(QWidget* window, QSize size) {
    // The wait checks the window size, the banner spanning the full width, and the memo's bottom
    // at height minus 9: 8 pixels of margin, since QRect::bottom() is top + height - 1.
    window->resize(size);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return window->size() == size && Find(window, "titleBanner")->width() == size.width() &&
               Find(window, "descriptionText")->geometry().bottom() == size.height() - 9;
    }));
}

class AboutWindowTest : public ::testing::Test {
protected:
    // The owner is shown and exposed first so each About window has a visible parent; a temporary
    // folder that could not be made ends the test at once.
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        owner.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    }

    // A copy of the probe program, standing in for the running program's file.
    std::string ProgramFrom(const char* probe) {
        // The copy always has the same name in the test's own folder, and overwriting lets one
        // test swap probes at the same path.
        const std::string path = folder_.filePath(QStringLiteral("plumade")).toStdString();
        std::filesystem::copy_file(probe, path, std::filesystem::copy_options::overwrite_existing);
        return path;
    }

    // Parent of each About window under test, shown in SetUp.
    QWidget owner;

private:
    // QTemporaryDir removes itself and its contents when the fixture goes, taking the program
    // copies with it.
    QTemporaryDir folder_;
};

TEST_F(AboutWindowTest, IsLaidOutAtItsDesignedPlaces) {
    AboutWindow about(&owner, ProgramFrom(PROBE_MAX));
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));

    EXPECT_EQ(about.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(about.size(), QSize(448, 349));
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // A distance of at most 1 allows for integer rounding when the window cannot sit exactly in
    // the middle of the screen's free area.
    EXPECT_LE((about.geometry().center() - screenCentre).manhattanLength(), 1);
    EXPECT_TRUE(about.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(about.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    auto* panel = Find<QLabel>(&about, "titleBanner");
    EXPECT_EQ(panel->text(), QStringLiteral("Plumade by Velmora"));
    EXPECT_EQ(panel->alignment(), Qt::AlignCenter);
    EXPECT_TRUE(panel->font().bold());
    EXPECT_EQ(panel->font().pointSize(), 12);
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 448, 49)) << Show(panel->geometry());

    EXPECT_EQ(Text(&about, "versionLabel"), QStringLiteral("Version: 65535.65535.65535.65535"));
    EXPECT_EQ(Find(&about, "versionLabel")->pos(), QPoint(8, 72));
    EXPECT_EQ(Text(&about, "authorLabel"), QStringLiteral("Author: Velmora"));
    EXPECT_EQ(Find(&about, "authorLabel")->pos(), QPoint(321, 72));
    // Both labels are whole, side by side and clear of the memo.
    for (const char* name : {"versionLabel", "authorLabel"})
        EXPECT_GE(Find(&about, name)->width(), Find(&about, name)->sizeHint().width()) << name;
    // QRect::right() is left + width - 1, so a right edge of 320 or less keeps the version label
    // clear of the author label at x 321.
    EXPECT_LT(Find(&about, "versionLabel")->geometry().right(), 321);
    // Both labels sit at y 72 and the memo starts at y 92, so the author label must end above it.
    EXPECT_LT(Find(&about, "authorLabel")->geometry().bottom(), Find(&about, "descriptionText")->y());

    auto* memo = Find<QPlainTextEdit>(&about, "descriptionText");
    // The memo keeps 8-pixel margins: 8 + 432 + 8 = 448 wide, and 92 + 249 + 8 = 349 high.
    EXPECT_EQ(memo->geometry(), QRect(8, 92, 432, 249)) << Show(memo->geometry());
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

TEST_F(AboutWindowTest, DescriptionHasItsThirteenLinesCentred) {
    AboutWindow about(&owner, ProgramFrom(PROBE_NEW));
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    // Each entry is one block of the document. Trailing spaces are compared as part of the line,
    // and the empty entries are blank blocks between paragraphs.
    const std::vector<QString> expected = {
        "Plumade by Velmora is a lightweight and powerful desktop tool ",
        "designed to help you quickly convert ChatGPT responses into clean, well-",
        "formatted Word, HTML or PDF documents. The app preserves text structure, ",
        "supports mathematical expressions, cleans messy lists, and offers smart ",
        "formatting options that make your exported documents look professional ",
        "with minimal effort.",
        "",
        "Whether you create tutorials, assignments, reports, or technical documents, ",
        "Plumade streamlines your workflow and saves you time.",
        "",
        "Developed by Velmora",
        QStringLiteral("YouTube:") + QString::fromUtf8(maker::kChannelUrl),
        QStringLiteral("Contact: ") + QString::fromUtf8(maker::kContactPhone),
    };

    const QTextDocument* document = Find<QPlainTextEdit>(&about, "descriptionText")->document();
    // The count is asserted first so the loop below never indexes past expected.
    ASSERT_EQ(document->blockCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < document->blockCount(); ++i)
        EXPECT_EQ(document->findBlockByNumber(i).text().toStdString(), expected[i].toStdString()) << "line " << i + 1;

    // A short line sits in the middle of the memo, a long one wraps.
    const QTextLine shortLine = document->findBlockByNumber(10).layout()->lineAt(0);
    // Block 10 is a short line. Its free space is the layout line's width minus its text width,
    // and centring puts half of it before the text, within one pixel.
    const qreal freeSpace = shortLine.width() - shortLine.naturalTextWidth();
    EXPECT_GT(freeSpace, 100);
    EXPECT_NEAR(shortLine.naturalTextRect().left() - shortLine.x(), freeSpace / 2, 1.0);
    // Block 7 must wrap into more than one layout line at the memo's width.
    EXPECT_GT(document->findBlockByNumber(7).layout()->lineCount(), 1);
}

// Neither window is shown, so the label text is set when the window is built. A path that does not
// exist and a probe without a version both show zeros.
TEST_F(AboutWindowTest, AnUnreadableVersionShowsZeros) {
    AboutWindow missing(&owner, "/nonexistent/plumade");
    EXPECT_EQ(Text(&missing, "versionLabel"), QStringLiteral("Version: 0.0.0.0"));
    AboutWindow unstamped(&owner, ProgramFrom(PROBE_UNSTAMPED));
    EXPECT_EQ(Text(&unstamped, "versionLabel"), QStringLiteral("Version: 0.0.0.0"));
}

TEST_F(AboutWindowTest, ResizingKeepsPanelOnTopMemoAlongTheBottomAndLabelsInPlace) {
    AboutWindow about(&owner, ProgramFrom(PROBE_NEW));
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    // The loop ends at the designed size, so the last pass shows the layout returns to its first
    // places after growing and shrinking.
    for (const QSize size : {QSize(700, 520), QSize(400, 330), QSize(448, 349)}) {
        ResizeAndSettle(&about, size);
        EXPECT_EQ(Find(&about, "titleBanner")->geometry(), QRect(0, 0, size.width(), 49));
        const QRect memo = Find(&about, "descriptionText")->geometry();
        // For 700 by 520 this is QRect(8, 263, 684, 249): the memo keeps its height and is
        // anchored 8 pixels above the bottom, with 8-pixel sides.
        EXPECT_EQ(memo, QRect(8, size.height() - 8 - 249, size.width() - 16, 249)) << Show(memo);
        EXPECT_EQ(Find(&about, "versionLabel")->pos(), QPoint(8, 72));
        EXPECT_EQ(Find(&about, "authorLabel")->pos(), QPoint(321, 72));
    }
}

// Closes the About window with its close button once it is up, noting what it
// showed; a window that never comes up modally is never seen.
class CloseWhenUp {
public:
    // The guarded pointer becomes null once the window is deleted, and owner and version are taken
    // while it is still up.
    struct Seen {
        QPointer<AboutWindow> window;
        QWidget* owner;
        QString version;
    };

    // The 10 ms timer fires inside the modal window's own event loop. It acts only on a visible
    // About window that is the active modal widget.
    explicit CloseWhenUp(std::vector<Seen>& seen) {
        QObject::connect(&poll_, &QTimer::timeout, [this, &seen] {
            // qobject_cast gives null when no modal widget is active or it is some other kind of
            // window.
            auto* about = qobject_cast<AboutWindow*>(QApplication::activeModalWidget());
            if (!about || !about->isVisible()) return;
            // Stopping before closing means one closer records at most one window.
            poll_.stop();
            seen.push_back({about, about->parentWidget(), Text(about, "versionLabel")});
            about->close();
        });
        poll_.start(10);
    }

private:
    // Owned by the closer, so polling ends when each loop pass's closer goes out of scope.
    QTimer poll_;
};

// Both passes copy a probe to the same path and press again, so the two versions show the version
// is read at each press, not kept from the first.
TEST_F(AboutWindowTest, EveryPressShowsAFreshModalWindowWithTheVersionOfThatMoment) {
    std::vector<CloseWhenUp::Seen> seen;
    for (const char* probe : {PROBE_OLD, PROBE_NEW}) {
        const std::string program = ProgramFrom(probe);
        CloseWhenUp closer(seen);
        // The check below needs ShowAboutWindow to return only after the modal window was shown
        // and closed.
        ShowAboutWindow(&owner, program);
        ASSERT_FALSE(seen.empty());
        // A null guarded pointer shows the window was deleted on closing, not only hidden.
        EXPECT_TRUE(seen.back().window.isNull()) << "the closed window is destroyed";
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].version, QStringLiteral("Version: 1.0.0.0"));
    EXPECT_EQ(seen[1].version, QStringLiteral("Version: 1.2.0.0"));
    // Every window was made with the fixture's owner as its parent.
    for (const auto& window : seen) EXPECT_EQ(window.owner, &owner);
}

TEST_F(AboutWindowTest, ShowsTheVersionOfTheRunningProgram) {
    std::vector<CloseWhenUp::Seen> seen;
    CloseWhenUp closer(seen);
    // Without a path, the running program's own file is read. RUNNING_PROGRAM_VERSION must be a
    // string literal to join the prefix below.
    ShowAboutWindow(&owner);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].version, QStringLiteral("Version: " RUNNING_PROGRAM_VERSION));
}

}  // namespace
}  // namespace plumade
