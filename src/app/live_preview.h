#pragma once
// The live preview and the change marks. Both follow the editor's text and
// the options: 400 ms after the last change the text is prepared again off
// the window thread, the preview's converter run still going is cancelled,
// and the results come back to the window only while they still fit its
// text, so typing never waits for them. A run that fails, times out or is
// overtaken leaves the preview ready for the next.
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "app/change_highlights.h"
#include "app/preview_web_view.h"
#include "app/user_settings.h"
#include "cleanup/cleanup_chain.h"
#include "export/export_settings.h"
#include "export/platform/process.h"

namespace plumade {

inline constexpr int kPreviewDelayMs = 400;
// The preview runs again after every pause in typing, so it gives up on a
// conversion sooner than an export does.
inline constexpr int kPreviewTimeLimitMs = 10000;
inline constexpr int kFollowDelayMs = 150;

// A run taking longer than this says so in the pane, with its seconds.
inline constexpr int kRunNoticeAfterMs = 1000;

// The pane beside or below the editor that shows the preview. Its web view
// is made, and its module loaded, the first time it is shown.
class PreviewPane : public QWidget {
public:
    PreviewPane(std::function<void(const QUrl&)> openLink, QWidget* parent);

    void ShowBody(const QString& body);
    void ShowMessage(const QString& message);
    void ScrollToHeading(int index);
    // Above the page: that a conversion runs, and for how many seconds;
    // gone once it has ended.
    void ShowRunning(qint64 seconds);
    void HideRunning();

private:
    // The view, made on first use; null when the module cannot be loaded,
    // which the pane then says.
    PreviewView* view();

    std::function<void(const QUrl&)> openLink_;
    QLabel* running_;
    PreviewView* view_ = nullptr;
    QLabel* unavailable_ = nullptr;
};

struct LivePreviewItems {
    QPlainTextEdit* editor;
    PreviewPane* pane;
    QLabel* changeCount;
    std::function<CleanUpOptions()> readOptions;
};

class LivePreview : public QObject {
public:
    LivePreview(const LivePreviewItems& items, ExportSettings settings, QObject* parent);
    ~LivePreview() override;

    // Shows or hides the pane and the marks, refreshing what is shown.
    void SetChoices(const PreviewChoices& choices);
    // The text or an option changed: refresh once the user pauses.
    void ScheduleRefresh();
    // The window is on the screen: until then nothing runs and the web view
    // is not made, so a preview kept on does not hold the window back.
    void WindowShown();

private:
    void refresh();
    // The run of this generation has ended, shown or not.
    void runEnded(int generation);
    void startPreview(const Text& text, const CleanUpOptions& options);
    void startMarks(const Text& text, const CleanUpOptions& options);
    void followCursor();
    void showChanges(const std::vector<CleanUpChange>& changes);

    LivePreviewItems items_;
    ExportSettings settings_;
    PreviewChoices choices_;
    ChangeHighlights* highlights_;
    QTimer refreshTimer_;
    QTimer followTimer_;
    bool windowShown_ = false;
    // Since the preview's run going now began; ticks its notice once a second.
    QElapsedTimer runClock_;
    QTimer runTicker_;
    // The heading the preview was last brought to; none since the last page.
    std::optional<int> shownHeading_;
    // The preview's converter run going now, cancelled by the next.
    std::shared_ptr<RunCancellation> previewRun_;
    // Counts refreshes, so a result that a later refresh overtook is dropped.
    std::shared_ptr<std::atomic<int>> latestPreview_ = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<int>> latestMarks_ = std::make_shared<std::atomic<int>>(0);
    // Last members: wait for their runs before the others go. A thread for
    // each, so that marks of a long text, which cannot be cancelled, never
    // hold the preview's next run back.
    QThreadPool previewWorker_;
    QThreadPool marksWorker_;
};

// The index, in the document's order, of the heading that the block lies
// under, the headings as the clean-up reads the answer's structure; -1
// before the first.
int HeadingIndexAt(const QTextBlock& block);

}  // namespace plumade
