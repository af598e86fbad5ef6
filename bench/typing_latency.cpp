// Keystroke-to-paint latency in the editor holding a 20 KB answer: with the
// preview and the change marks off, with the preview on, and with both on.
// Keys come in bursts, each followed by a pause long enough for the preview
// and the marks to refresh, so their runs and results meet the typing. Prints
// the median and the 95th percentile of each, and the ratio of the medians,
// preview on against off, beside its target.
//
//   plumade_typing_latency [--keys N]
//   plumade_typing_latency --show ANSWER.md [--dark]   (the window for a screenshot)
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/main_window.h"
#include "app/qt_text.h"
#include "app/tutorial_web_view.h"
#include "generated_answer.h"

namespace plumade {
namespace {

constexpr double kTarget = 1.1;
constexpr int kBurst = 10;
constexpr int kKeyGapMs = 40;
constexpr int kPauseMs = 700;

class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* watched) { watched->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return QObject::eventFilter(watched, event);
    }
};

WindowPorts QuietPorts(PreviewChoices& choices) {
    WindowPorts ports;
    ports.showBox = [](QWidget*, BoxKind, const Text&, BoxButtons) { return false; };
    ports.ensureInstalled = [](MessageBoxPort&, ProgramEndPort&) {};
    ports.converterAvailable = [] { return true; };
    ports.updateUrl.clear();
    ports.loadPreviewChoices = [&choices] { return choices; };
    ports.savePreviewChoices = [](const PreviewChoices&) {};
    return ports;
}

ExportSettings BenchSettings() {
    ExportSettings settings = DefaultExportSettings();
    settings.companionFolder = PLUMADE_EXPORT_DATA_DIR;
    return settings;
}

void Wait(int ms) { QTest::qWait(ms); }

// Milliseconds from each key to the end of the editor's next paint.
std::vector<double> TypeAndTime(MainWindow& window, int keys) {
    auto* editor = window.findChild<QPlainTextEdit*>(QStringLiteral("editor"));
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(editor->document()->characterCount() / 2);
    cursor.movePosition(QTextCursor::EndOfBlock);
    editor->setTextCursor(cursor);
    editor->setFocus();
    PaintWatch watch(editor->viewport());
    std::vector<double> latencies;
    QElapsedTimer clock;
    for (int i = 0; i < keys; ++i) {
        watch.painted = false;
        clock.start();
        QTest::keyClick(editor, static_cast<char>('a' + i % 26));
        while (!watch.painted) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        latencies.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        Wait((i + 1) % kBurst == 0 ? kPauseMs : kKeyGapMs);
    }
    return latencies;
}

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(fraction * static_cast<double>(values.size() - 1))];
}

std::vector<double> Measure(const Text& answer, PreviewChoices choices, int keys) {
    MainWindow window(QuietPorts(choices), BenchSettings());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) std::fprintf(stderr, "the window was not shown\n");
    window.editorPort().SetEditorText(answer);
    Wait(3000);  // the first preview, module loading and all, and the first marks
    return TypeAndTime(window, keys);
}

int Show(const QString& answerPath) {
    QFile file(answerPath);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(answerPath));
        return 2;
    }
    PreviewChoices choices{true, true};
    MainWindow window(QuietPorts(choices), BenchSettings());
    window.show();
    window.editorPort().SetEditorText(ToText(QString::fromUtf8(file.readAll())));
    window.findChild<QPlainTextEdit*>(QStringLiteral("editor"))->moveCursor(QTextCursor::Start);
    return QApplication::exec();
}

QPalette DarkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2d, 0x2d, 0x2d));
    dark.setColor(QPalette::WindowText, QColor(0xe8, 0xe8, 0xe8));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::AlternateBase, QColor(0x33, 0x33, 0x33));
    dark.setColor(QPalette::Text, QColor(0xe8, 0xe8, 0xe8));
    dark.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
    dark.setColor(QPalette::ButtonText, QColor(0xe8, 0xe8, 0xe8));
    dark.setColor(QPalette::Mid, QColor(0x55, 0x55, 0x55));
    dark.setColor(QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
    dark.setColor(QPalette::PlaceholderText, QColor(0xa0, 0xa0, 0xa0));
    dark.setColor(QPalette::Highlight, QColor(0x5b, 0x3a, 0x8e));
    return dark;
}

}  // namespace
}  // namespace plumade

int main(int argc, char** argv) {
    // The window keeps the typed text as it would for the user, in a folder of
    // this run rather than the user's.
    const QTemporaryDir state;
    qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
    plumade::PrepareWebEngine();
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.contains(QStringLiteral("--dark"))) QApplication::setPalette(plumade::DarkPalette());
    const auto show = arguments.indexOf(QStringLiteral("--show"));
    if (show > 0 && show + 1 < arguments.size()) return plumade::Show(arguments[show + 1]);
    const auto keysAt = arguments.indexOf(QStringLiteral("--keys"));
    const int keys = keysAt > 0 && keysAt + 1 < arguments.size() ? arguments[keysAt + 1].toInt() : 200;

    const plumade::Text answer = plumade::GenerateAnswer(20 * 1024);
    std::printf("typing latency, %d keys on a %zu-character answer (ms):\n", keys, answer.size());
    const auto report = [&](const char* name, plumade::PreviewChoices choices) {
        const std::vector<double> latencies = plumade::Measure(answer, choices, keys);
        const double median = plumade::Percentile(latencies, 0.5);
        std::printf("  %-26s median %.2f, 95th percentile %.2f\n", name, median,
                    plumade::Percentile(latencies, 0.95));
        return median;
    };
    const double off = report("preview and marks off:", {false, false});
    const double preview = report("preview on:", {true, false});
    const double both = report("preview and marks on:", {true, true});
    std::printf("  preview on / off: %.2f (target %.2f, %s); with the marks too: %.2f\n", preview / off,
                plumade::kTarget, preview / off <= plumade::kTarget ? "within" : "OVER", both / off);
    return 0;
}
