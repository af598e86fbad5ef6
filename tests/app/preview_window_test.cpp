// The live preview and the change marks in the real window, with the real
// converter and Debian's MathJax: what the preview shows, how it follows the
// options, what a hostile answer can do in it, where the marks land, and that
// the choices outlast the window.
#include <QCheckBox>
#include <QFile>
#include <QHelpEvent>
#include <QSettings>
#include <QTextBlock>
#include <QStandardPaths>
#include <QBoxLayout>
#include <QToolButton>
#include <QToolTip>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <chrono>
#include <mutex>

#include "app/change_highlights.h"
#include "export/converter_command.h"
#include "loopback_http_server.h"
#include "window_fixture.h"

namespace plumade {
namespace {

constexpr int kPageTimeoutMs = 30000;

// Three formulas and two headings, in the delimiters chat answers use
// (the last as copying leaves "\( ... \)").
const QString kAnswer = QStringLiteral(
    "## Solving a Quadratic Equation\n\n"
    "The roots of \\(ax^2 + bx + c = 0\\) are:\n\n"
    "\\[\n"
    "x = \\frac{-b \\pm \\sqrt{b^2 - 4ac}}{2a}\n"
    "\\]\n\n"
    "### Worked example\n\n"
    "For ( x^2 - 5x + 6 = 0 ) both roots check out.\n");

// MathJax's output elements, drawn as HTML and CSS.
const QString kRenderedFormulas = QStringLiteral("document.querySelectorAll('.mjx-chtml.MJXc-display, .mjx-chtml').length");

class PreviewWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseRealConverter();
    }

    QWebEngineView* View() { return window->findChild<QWebEngineView*>(QStringLiteral("previewView")); }

    void ShowPreviewOf(const QString& answer) {
        Editor()->setPlainText(answer);
        Click("previewButton");
    }

    // The value of the expression in the shown page, read beside the page's
    // own scripts; invalid when the page gives none in time.
    QVariant Evaluate(const QString& expression) {
        QWebEngineView* view = View();
        if (view == nullptr) return {};
        auto result = std::make_shared<std::optional<QVariant>>();
        view->page()->runJavaScript(expression, QWebEngineScript::ApplicationWorld,
                                    [result](const QVariant& value) { *result = value; });
        if (!QTest::qWaitFor([&] { return result->has_value(); }, 5000)) return {};
        return result->value();
    }

    // Waits until the expression holds in the shown page.
    bool WaitForPage(const QString& condition) {
        return QTest::qWaitFor([&] { return Evaluate(condition).toBool(); }, kPageTimeoutMs);
    }

    QString PageText() { return Evaluate(QStringLiteral("document.body ? document.body.innerText : ''")).toString(); }
};

TEST_F(PreviewWindowTest, AllOffAtTheFirstStart) {
    EXPECT_FALSE(Find<QToolButton>("previewButton")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>("showChangesCheck")->isChecked());
    EXPECT_FALSE(Find("previewPane")->isVisible());
    EXPECT_FALSE(Find("changeCount")->isVisible());
    // The web view is made only when the preview is first shown.
    EXPECT_EQ(View(), nullptr);
}

TEST_F(PreviewWindowTest, ThePreviewShowsTheDrawnFormulasAndTheHeadingsBesideTheEditor) {
    ShowPreviewOf(kAnswer);
    EXPECT_TRUE(Find("previewPane")->isVisible());
    EXPECT_EQ(Find<QBoxLayout>("editorAndPreview")->direction(), QBoxLayout::LeftToRight);
    ASSERT_TRUE(WaitForPage(kRenderedFormulas + QStringLiteral(" >= 3"))) << PageText().toStdString();
    EXPECT_GT(Find("previewPane")->x(), Editor()->geometry().right());
    EXPECT_EQ(Evaluate(QStringLiteral("document.querySelector('h2').textContent")).toString(),
              QStringLiteral("Solving a Quadratic Equation"));
    EXPECT_EQ(Evaluate(QStringLiteral("document.querySelector('h3').textContent")).toString(),
              QStringLiteral("Worked example"));
    // The display formula is drawn as one, not left as TeX.
    EXPECT_TRUE(Evaluate(QStringLiteral("document.querySelectorAll('.MJXc-display').length == 1")).toBool());
    EXPECT_FALSE(PageText().contains(QStringLiteral("\\frac")));

    // F5 hides it again.
    QTest::keyClick(window.get(), Qt::Key_F5);
    EXPECT_FALSE(Find("previewPane")->isVisible());
}

// A note in brackets stays text; a formula that hugged its brackets is drawn
// inside them.
TEST_F(PreviewWindowTest, AFormulaKeptInItsBracketsIsDrawnBetweenThem) {
    ShowPreviewOf(QStringLiteral("Exothermic (\u0394H < 0), so the wave speed is (v = f\\lambda).\n"));
    ASSERT_TRUE(WaitForPage(kRenderedFormulas + QStringLiteral(" >= 1"))) << PageText().toStdString();
    EXPECT_TRUE(PageText().contains(QStringLiteral("(\u0394H < 0)"))) << PageText().toStdString();
    EXPECT_FALSE(PageText().contains(QStringLiteral("\\lambda"))) << PageText().toStdString();
    // The paragraph without the drawn formula: its brackets are left, empty.
    const QString around = Evaluate(QStringLiteral(
        "(() => { const p = document.querySelector('p').cloneNode(true);"
        " p.querySelectorAll('.MathJax_CHTML, .mjx-chtml, .MathJax_Preview, script').forEach(e => e.remove());"
        " return p.textContent; })()")).toString();
    EXPECT_TRUE(around.contains(QStringLiteral("speed is ()."))) << around.toStdString();
}

TEST_F(PreviewWindowTest, OnANarrowScreenThePreviewGoesBelowTheEditor) {
    Click("previewButton");
    window->fitToScreen(QGuiApplication::screens().last());
    ASSERT_LT(window->width(), 1000);
    EXPECT_EQ(Find<QBoxLayout>("editorAndPreview")->direction(), QBoxLayout::TopToBottom);
}

TEST_F(PreviewWindowTest, ChangingAnOptionChangesThePreview) {
    ShowPreviewOf(QStringLiteral("Intro\n\n---\n\nText (a+b) here\n"));
    // The answer's rule and the footer's.
    ASSERT_TRUE(WaitForPage(QStringLiteral("document.querySelectorAll('hr').length == 2")));
    Find<QCheckBox>("removeRulesCheck")->click();
    EXPECT_TRUE(WaitForPage(QStringLiteral("document.querySelectorAll('hr').length == 1")));
}

TEST_F(PreviewWindowTest, TypingRefreshesThePreviewOnceTheUserPauses) {
    ShowPreviewOf(QStringLiteral("# First\n"));
    ASSERT_TRUE(WaitForPage(QStringLiteral("document.querySelector('h1') != null")));
    Editor()->moveCursor(QTextCursor::End);
    QTest::keyClick(Editor(), Qt::Key_Return);
    QTest::keyClicks(Editor(), QStringLiteral("## Second"));
    EXPECT_TRUE(WaitForPage(QStringLiteral("document.querySelector('h2') != null")));
}

TEST_F(PreviewWindowTest, ThePreviewScrollsToTheHeadingAboveTheCursor) {
    QString answer;
    for (int section = 1; section <= 30; ++section)
        answer += QStringLiteral("## Section %1\n\nA paragraph of section %1.\n\nAnother one.\n\n").arg(section);
    ShowPreviewOf(answer);
    ASSERT_TRUE(WaitForPage(QStringLiteral("document.querySelectorAll('h2').length == 30")));

    // Six lines to a section; the cursor goes into the paragraph of section 25.
    Editor()->setTextCursor(QTextCursor(Editor()->document()->findBlockByNumber(6 * 24 + 2)));
    EXPECT_TRUE(WaitForPage(QStringLiteral(
        "Math.abs(document.querySelectorAll('h2')[24].getBoundingClientRect().top) < 2")));
    Editor()->moveCursor(QTextCursor::Start);
    EXPECT_TRUE(WaitForPage(QStringLiteral(
        "Math.abs(document.querySelectorAll('h2')[0].getBoundingClientRect().top) < 2")));
}

TEST_F(PreviewWindowTest, AConverterFailureIsShownInThePane) {
    WriteConverter("echo 'the converter broke' >&2\nexit 3");
    ShowPreviewOf(kAnswer);
    ASSERT_TRUE(WaitForPage(QStringLiteral("document.body.innerText.indexOf('Pandoc exited with code 3.') >= 0")))
        << PageText().toStdString();
    EXPECT_TRUE(PageText().contains(QStringLiteral("the converter broke")));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PreviewWindowTest, AConverterThatRunsOnStopsAtThePreviewsShorterLimitAndThePaneSaysSo) {
    WriteConverter("sleep 60");  // longer than the export's limit too
    const auto started = std::chrono::steady_clock::now();
    ShowPreviewOf(kAnswer);
    ASSERT_TRUE(WaitForPage(
        QStringLiteral("document.body.innerText.indexOf('Pandoc took longer than 10 seconds and was stopped.') >= 0")))
        << PageText().toStdString();
    // Stopped at the preview's limit, not at the export's (20 s in these tests).
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    EXPECT_TRUE(boxes.empty());
}

// The converter gives up on a large answer (it runs until the preview's
// limit); a small one it converts.
constexpr const char* kLargeAnswerStalls =
    "if [ \"$(wc -c < \"$1\")\" -gt 200000 ]; then sleep 60; fi\nexec pandoc \"$@\"";

QString LargeAnswer() { return QStringLiteral("A line of a long answer.\n\n").repeated(10000); }

// A run that times out, or that a new text overtakes, leaves the pane ready
// for the next; while one runs, the pane counts its seconds.
TEST_F(PreviewWindowTest, AfterALargeAnswerTimesOutOrIsOvertakenASmallOneShows) {
    WriteConverter(kLargeAnswerStalls);
    ShowPreviewOf(LargeAnswer());
    auto* running = Find<QLabel>("previewRunning");
    ASSERT_TRUE(QTest::qWaitFor([&] { return running->isVisible() && running->text().endsWith(QLatin1String(" 2 s")); },
                                5000))
        << running->text().toStdString();
    EXPECT_EQ(running->text(), QStringLiteral("Updating the preview... 2 s"));
    ASSERT_TRUE(WaitForPage(
        QStringLiteral("document.body.innerText.indexOf('Pandoc took longer than 10 seconds and was stopped.') >= 0")))
        << PageText().toStdString();
    EXPECT_FALSE(running->isVisible());

    Editor()->setPlainText(QStringLiteral("# Small after the time-out\n"));
    EXPECT_TRUE(WaitForPage(QStringLiteral("document.querySelector('h1') != null && "
                                           "document.querySelector('h1').textContent == 'Small after the time-out'")))
        << PageText().toStdString();

    // Overtaken: the small text comes while the large one still runs.
    Editor()->setPlainText(LargeAnswer());
    ASSERT_TRUE(QTest::qWaitFor([&] { return running->isVisible(); }, 5000));
    const auto overtaken = std::chrono::steady_clock::now();
    Editor()->setPlainText(QStringLiteral("# Small instead\n"));
    EXPECT_TRUE(WaitForPage(QStringLiteral("document.querySelector('h1') != null && "
                                           "document.querySelector('h1').textContent == 'Small instead'")))
        << PageText().toStdString();
    EXPECT_LT(std::chrono::steady_clock::now() - overtaken, std::chrono::seconds(8));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !running->isVisible(); }, 2000));
}

TEST_F(PreviewWindowTest, AHostileAnswerReachesNothingAndRunsNoScriptOfItsOwn) {
    std::mutex lock;
    std::vector<std::string> requested;
    LoopbackHttpServer server([&](const std::string& path) {
        const std::lock_guard<std::mutex> guard(lock);
        requested.push_back(path);
        return LoopbackHttpServer::Response(200, "document.title = 'owned by a fetched script';",
                                            "Content-Type: text/javascript\r\n");
    });
    const auto url = [&](const char* path) { return QString::fromStdString(server.Url(path)); };
    const QString hostile =
        QStringLiteral(
            "# Hostile\n\nA formula keeps MathJax busy: \\(a^2 + b^2\\).\n\n"
            "<script>document.title = 'owned by an inline script';</script>\n\n"
            "<script src=\"%1\"></script>\n\n"
            "<script type=\"text/x-mathjax-config\">document.title = 'owned through MathJax';</script>\n\n"
            "<img src=\"%2\" onerror=\"document.documentElement.dataset.owned = 'handler'\">\n\n"
            "<iframe src=\"%3\"></iframe>\n\n<link rel=\"stylesheet\" href=\"%4\">\n\n"
            "<link rel=\"prefetch\" href=\"%5\">\n\n<meta http-equiv=\"refresh\" content=\"0; url=%6\">\n\n"
            "<div style=\"background-image: url(%7)\">styled</div>\n\n<video src=\"%8\" autoplay></video>\n\n"
            "<object data=\"%9\"></object>\n\n![picture](%10)\n\n"
            "<svg><script>document.title = 'owned by an SVG script';</script></svg>\n\n"
            "<a id=\"away\" href=\"%11\">a link</a>\n")
            .arg(url("/script.js"), url("/image.png"), url("/frame"), url("/style.css"), url("/prefetch"),
                 url("/refresh"), url("/background.png"), url("/video.mp4"), url("/object"))
            .arg(url("/markdown.png"), url("/link"));
    ShowPreviewOf(hostile);
    ASSERT_TRUE(WaitForPage(kRenderedFormulas + QStringLiteral(" >= 1"))) << PageText().toStdString();
    QTest::qWait(1500);  // time for anything late: the refresh, the video, the prefetch

    EXPECT_EQ(Evaluate(QStringLiteral("document.title")).toString(), QString());
    EXPECT_FALSE(Evaluate(QStringLiteral("'owned' in document.documentElement.dataset")).toBool());
    const QUrl page = View()->url();
    EXPECT_TRUE(page.isLocalFile()) << page.toString().toStdString();

    // A click on the link goes to the system's browser; the view stays.
    Evaluate(QStringLiteral("document.getElementById('away').click(), true"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !opened.empty(); }, 5000));
    EXPECT_EQ(opened, std::vector<std::string>{server.Url("/link")});
    EXPECT_EQ(View()->url(), page);

    const std::lock_guard<std::mutex> guard(lock);
    EXPECT_TRUE(requested.empty()) << requested.front();
}

TEST_F(PreviewWindowTest, TheMarksOfEveryKindSitOnTheirCharacters) {
    const QString answer = QStringLiteral(
        "---\n## \U0001F680 Plan\n\nSteps:\n- Install\n\u2705 Done\n\n"
        "Where ( a+b ) is the sum.\n\nAnd \\(x^2\\) a square.\n\n---\n\nEnd\n");
    Editor()->setPlainText(answer);
    Find<QCheckBox>("removeRulesCheck")->click();
    Find<QCheckBox>("removeHeadingEmojisCheck")->click();
    Find<QCheckBox>("showChangesCheck")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Editor()->extraSelections().isEmpty(); }, 10000));

    struct Expected {
        QString text;
        std::string kind;
    };
    const std::vector<Expected> expected = {
        {QStringLiteral("---"), "rule"},
        {QStringLiteral("\U0001F680"), "emoji"},
        {QStringLiteral("-"), "list item"},
        {QStringLiteral("\u2705"), "list item"},
        {QStringLiteral("( a+b )"), "formula"},
        {QStringLiteral("\\(x^2\\)"), "formula"},
        {QStringLiteral("---"), "rule"},
    };
    const std::vector<const ChangeKind*> kinds = ChangeKindsOf();
    const QList<QTextEdit::ExtraSelection> marks = Editor()->extraSelections();
    ASSERT_EQ(marks.size(), static_cast<qsizetype>(expected.size()));
    qsizetype searchFrom = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        const QTextCursor& range = marks[static_cast<qsizetype>(i)].cursor;
        const qsizetype at = answer.indexOf(expected[i].text, searchFrom);
        EXPECT_EQ(range.selectionStart(), at) << expected[i].text.toStdString();
        EXPECT_EQ(range.selectedText(), expected[i].text);
        const int kind = marks[static_cast<qsizetype>(i)].format.intProperty(kChangeKindProperty);
        ASSERT_LT(static_cast<size_t>(kind), kinds.size());
        EXPECT_EQ(kinds[static_cast<size_t>(kind)]->one, expected[i].kind) << expected[i].text.toStdString();
        searchFrom = at + expected[i].text.size();
    }
    EXPECT_EQ(Find<QLabel>("changeCount")->text(),
              QStringLiteral("7 changes: 2 list items, 2 formulas, 2 rules, 1 emoji"));

    // Hovering the formula says what it becomes.
    QTextCursor formula(Editor()->document());
    formula.setPosition(static_cast<int>(answer.indexOf(QStringLiteral("( a+b )"))) + 3);
    const QPoint inside = Editor()->cursorRect(formula).center();
    QHelpEvent hover(QEvent::ToolTip, inside, Editor()->viewport()->mapToGlobal(inside));
    QApplication::sendEvent(Editor()->viewport(), &hover);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Becomes a formula: $a+b$"));

    // Off, the marks and their count go.
    Find<QCheckBox>("showChangesCheck")->click();
    EXPECT_TRUE(Editor()->extraSelections().isEmpty());
    EXPECT_FALSE(Find("changeCount")->isVisible());
}

// Kept on from the last run, the preview makes its web view and runs the
// converter only once the window is on the screen.
TEST_F(PreviewWindowTest, APreviewKeptOnBeginsOnceTheWindowIsPainted) {
    WriteConverter("touch '" + Path("converter ran") + "'\nexec pandoc \"$@\"");
    savedPreviewChoices.previewVisible = true;
    MakeWindow();
    Editor()->setPlainText(QStringLiteral("# Kept\n"));
    QTest::qWait(kPreviewDelayMs + 200);  // a refresh would have begun by now
    EXPECT_EQ(View(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(Path("converter ran")));

    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_TRUE(WaitForPage(QStringLiteral("document.querySelector('h1') != null")));
    EXPECT_TRUE(std::filesystem::exists(Path("converter ran")));
}

TEST_F(PreviewWindowTest, TheChoicesAreKeptForTheNextStart) {
    Click("previewButton");
    Find<QCheckBox>("showChangesCheck")->click();
    EXPECT_TRUE(savedPreviewChoices.previewVisible);
    EXPECT_TRUE(savedPreviewChoices.showChanges);

    OpenWindow();
    EXPECT_TRUE(Find<QToolButton>("previewButton")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("showChangesCheck")->isChecked());
    EXPECT_TRUE(Find("previewPane")->isVisible());
    EXPECT_TRUE(Find("changeCount")->isVisible());

    Click("previewButton");
    EXPECT_FALSE(savedPreviewChoices.previewVisible);
    EXPECT_TRUE(savedPreviewChoices.showChanges);
}

// The real pair, in Qt's test folder for settings rather than the user's.
TEST(PreviewChoicesTest, TheChoicesAreKeptInTheOneSettingsFileBesideTheExportFolder) {
    QStandardPaths::setTestModeEnabled(true);
    const QString file =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/plumade/plumade.conf");
    QFile::remove(file);
    EXPECT_FALSE(LoadPreviewChoices().previewVisible);
    RememberExportFolder(QStringLiteral("/home/ann/Reports"));
    SavePreviewChoices({true, false});
    const QSettings settings(file, QSettings::IniFormat);
    EXPECT_TRUE(settings.value(QStringLiteral("preview/visible")).toBool());
    EXPECT_TRUE(settings.contains(QStringLiteral("preview/showChanges")));
    EXPECT_EQ(settings.value(QStringLiteral("export/folder")).toString(), QStringLiteral("/home/ann/Reports"));
    const PreviewChoices read = LoadPreviewChoices();
    EXPECT_TRUE(read.previewVisible);
    EXPECT_FALSE(read.showChanges);
    EXPECT_EQ(LastExportFolder(), QStringLiteral("/home/ann/Reports"));
    QFile::remove(file);
    QStandardPaths::setTestModeEnabled(false);
}

}  // namespace
}  // namespace plumade
