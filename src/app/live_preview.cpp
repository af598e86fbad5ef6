/*
 * Drives a preview pane and clean-up highlights from the editor's text. Edits restart a
 * single-shot timer whose refresh hands the text and current options to one-thread worker pools,
 * one converting for the preview, one finding changes. Each start bumps a generation counter; a
 * result is dropped when a newer generation is seen as the task starts, finishes or delivers on
 * the GUI thread. The pane builds its view on first use, and nothing runs before WindowShown.
 */
#include "app/live_preview.h"

#include <QTextBlock>
#include <QVBoxLayout>
#include <algorithm>

#include "app/display_text.h"
#include "app/qt_text.h"
#include "cleanup/answer_structure.h"
#include "export/converter_messages.h"
#include "export/export_document.h"
#include "export/export_failure.h"

namespace plumade {

// Counts heading starts from the top through the block: for lines "# A", "", "# B" with the cursor
// on "# B" it gives 1; it gives -1 above the first heading.
int HeadingIndexAt(const QTextBlock& block) {
    // The text up to the block is enough: what follows it cannot make a heading above it.
    const QString upToBlock = block.document()->toPlainText().left(block.position() + block.length());
    const AnswerStructure structure = ReadStructure(ToText(upToBlock));
    int index = -1;
    for (size_t i = 0; i < structure.lines.size(); ++i) {
        const LineRole& role = structure.lines[i];
        // A setext heading counts at its first line. The converter reads an
        // ATX heading only after a blank line, or at the start.
        const bool previousBlank = i == 0 || structure.lines[i - 1].kind == LineKind::Blank;
        const bool startsHeading = role.kind == LineKind::Heading ? previousBlank
                                   : role.kind == LineKind::SetextHeading
                                       ? i == 0 || structure.lines[i - 1].kind != LineKind::SetextHeading
                                       : false;
        if (startsHeading) ++index;
    }
    return index;
}

PreviewPane::PreviewPane(std::function<void(const QUrl&)> openLink, QWidget* parent)
    : QWidget(parent), openLink_(std::move(openLink)), running_(new QLabel(this)) {
    setObjectName(QStringLiteral("previewPane"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    running_->setObjectName(QStringLiteral("previewRunning"));
    running_->setAccessibleName(QStringLiteral("Preview status"));
    running_->setContentsMargins(6, 2, 6, 2);
    running_->hide();
    layout->addWidget(running_);
}

// Made on the first call only; when MakePreviewView fails, the message label is added once and
// null is returned from then on, so the Show and Scroll calls do nothing.
PreviewView* PreviewPane::view() {
    if (view_ || unavailable_) return view_;
    QString failure;
    view_ = MakePreviewView(this, {QString::fromLatin1(kMathJaxFolder), openLink_}, &failure);
    if (view_) {
        layout()->addWidget(view_);
    } else {
        unavailable_ = new QLabel(QStringLiteral("The preview cannot be shown: %1").arg(failure), this);
        unavailable_->setWordWrap(true);
        unavailable_->setAlignment(Qt::AlignCenter);
        layout()->addWidget(unavailable_);
    }
    return view_;
}

void PreviewPane::ShowBody(const QString& body) {
    if (PreviewView* shown = view()) shown->ShowBody(body);
}

void PreviewPane::ShowMessage(const QString& message) {
    if (PreviewView* shown = view()) shown->ShowMessage(message);
}

void PreviewPane::ScrollToHeading(int index) {
    if (PreviewView* shown = view()) shown->ScrollToHeading(index);
}

void PreviewPane::ShowRunning(qint64 seconds) {
    running_->setText(QStringLiteral("Updating the preview... %1 s").arg(seconds));
    running_->show();
}

void PreviewPane::HideRunning() { running_->hide(); }

LivePreview::LivePreview(const LivePreviewItems& items, ExportSettings settings, QObject* parent)
    : QObject(parent), items_(items), settings_(std::move(settings)), highlights_(new ChangeHighlights(items.editor)) {
    // A preview conversion never gets more time than kPreviewTimeLimitMs, whatever the export
    // settings allow.
    settings_.timeoutMs = std::min(settings_.timeoutMs, kPreviewTimeLimitMs);
    refreshTimer_.setSingleShot(true);
    refreshTimer_.setInterval(kPreviewDelayMs);
    connect(&refreshTimer_, &QTimer::timeout, this, &LivePreview::refresh);
    // Through ScheduleRefresh each change restarts the timer, so a burst of typing gives one
    // refresh kPreviewDelayMs after the last key.
    connect(items_.editor->document(), &QTextDocument::contentsChanged, this, &LivePreview::ScheduleRefresh);
    // The cursor is followed once it rests, not on every key.
    followTimer_.setSingleShot(true);
    followTimer_.setInterval(kFollowDelayMs);
    connect(&followTimer_, &QTimer::timeout, this, &LivePreview::followCursor);
    connect(items_.editor, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (choices_.previewVisible) followTimer_.start();
    });
    // While a preview runs, the ticker updates the running notice every kRunNoticeAfterMs until
    // runEnded stops it.
    runTicker_.setInterval(kRunNoticeAfterMs);
    connect(&runTicker_, &QTimer::timeout, this,
            [this] { items_.pane->ShowRunning(runClock_.elapsed() / kRunNoticeAfterMs); });
    // One thread per pool runs tasks in turn; a task queued behind a newer request finds the
    // generation moved and returns.
    previewWorker_.setMaxThreadCount(1);
    marksWorker_.setMaxThreadCount(1);
    items_.pane->hide();
    items_.changeCount->hide();
}

LivePreview::~LivePreview() {
    // Cancels the live conversion and moves the marks generation so queued marks tasks return,
    // then waits for both pools, whose tasks use this object.
    if (previewRun_) previewRun_->Cancel();
    ++*latestMarks_;
    previewWorker_.waitForDone();
    marksWorker_.waitForDone();
}

void LivePreview::SetChoices(const PreviewChoices& choices) {
    choices_ = choices;
    items_.pane->setVisible(choices.previewVisible);
    items_.changeCount->setVisible(choices.showChanges);
    // In-flight marks then fail their generation check, and the shown highlights go.
    if (!choices.showChanges) {
        ++*latestMarks_;
        highlights_->Clear();
    }
    if (!choices.previewVisible) {
        if (previewRun_) previewRun_->Cancel();
        // Ends the running notice now; the run's result is dropped by the previewVisible check.
        runEnded(*latestPreview_);
    }
    // Forgetting the shown heading makes the next followCursor scroll even to the same index.
    shownHeading_.reset();
    refreshTimer_.stop();
    refresh();
}

void LivePreview::ScheduleRefresh() {
    if (choices_.previewVisible || choices_.showChanges) refreshTimer_.start();
}

void LivePreview::WindowShown() {
    windowShown_ = true;
    refresh();
}

void LivePreview::refresh() {
    if (!windowShown_) return;
    const Text text = ToText(items_.editor->toPlainText());
    const CleanUpOptions options = items_.readOptions();
    if (choices_.previewVisible) {
        startPreview(text, options);
        followCursor();
    }
    if (choices_.showChanges) startMarks(text, options);
}

void LivePreview::startPreview(const Text& text, const CleanUpOptions& options) {
    // Only one conversion stays live: the previous one is cancelled before this one takes its
    // generation.
    if (previewRun_) previewRun_->Cancel();
    auto run = std::make_shared<RunCancellation>();
    previewRun_ = run;
    const int generation = ++*latestPreview_;
    runClock_.start();
    runTicker_.start();
    previewWorker_.start([this, run, generation, latest = latestPreview_, text, options, settings = settings_] {
        // Overtaken while it waited for a worker: the newer run follows.
        if (*latest != generation) return;
        QString body;
        QString message;
        try {
            body = QString::fromUtf8(ConvertForPreview(text, options, settings, *run));
        } catch (const ExportFailure& failure) {
            // A cancelled run delivers nothing; the newer run, or SetChoices, ends the running
            // notice.
            if (failure.kind == ExportFailureKind::Interrupted) return;
            message = ToQString(u"Error: " + DecodeForDisplay(ExportFailureMessage(failure)));
        } catch (const std::exception& failure) {
            message = ToQString(u"Error: " + DecodeForDisplay(ExportFailureMessage(failure)));
        }
        // Checked again after the conversion, which may take long, so a stale result is not
        // posted.
        if (*latest != generation) return;
        // Posted to the GUI thread, where the pane is touched; Qt drops the call if this object is
        // gone by then.
        QMetaObject::invokeMethod(
            this,
            [this, generation, body, message] {
                // A refresh or a hidden pane since posting drops the result here.
                if (*latestPreview_ != generation || !choices_.previewVisible) return;
                runEnded(generation);
                if (message.isEmpty())
                    items_.pane->ShowBody(body);
                else
                    items_.pane->ShowMessage(message);
            },
            Qt::QueuedConnection);
    });
}

void LivePreview::runEnded(int generation) {
    // A run that is no longer the latest leaves the ticker running for the newer one.
    if (generation != *latestPreview_) return;
    runTicker_.stop();
    items_.pane->HideRunning();
}

void LivePreview::startMarks(const Text& text, const CleanUpOptions& options) {
    const int generation = ++*latestMarks_;
    marksWorker_.start([this, generation, latest = latestMarks_, text, options] {
        if (*latest != generation) return;  // overtaken before it began
        const std::vector<CleanUpChange> changes = FindCleanUpChanges(text, options);
        QMetaObject::invokeMethod(
            this,
            [this, generation, text, changes] {
                // Marks found for another text would sit on the wrong characters.
                if (*latestMarks_ != generation || ToText(items_.editor->toPlainText()) != text) return;
                showChanges(changes);
            },
            Qt::QueuedConnection);
    });
}

void LivePreview::showChanges(const std::vector<CleanUpChange>& changes) {
    highlights_->Show(changes);
    items_.changeCount->setText(ToQString(DescribeChangeCount(changes)));
}

void LivePreview::followCursor() {
    if (!windowShown_ || !choices_.previewVisible) return;
    const int heading = HeadingIndexAt(items_.editor->textCursor().block());
    // Scrolls only when the heading index changes, so moving within one section leaves the
    // preview's scroll alone.
    if (heading == shownHeading_) return;
    shownHeading_ = heading;
    items_.pane->ScrollToHeading(heading);
}

}  // namespace plumade
