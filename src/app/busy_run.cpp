#include "app/busy_run.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QShortcut>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <exception>
#include <optional>
#include <thread>

#include "app/busy_cursor.h"
#include "app/input_blocker.h"
#include "app/qt_text.h"
#include "export/platform/process.h"

namespace plumade {

namespace {

constexpr int kSecondMs = 1000;

// Stands between the work and the window, on the window thread. Reports of
// work the user gave up by closing the window go nowhere: no box keeps a
// closing window on the screen. A status text that says something is under
// way gets the seconds since it came, once a second; any other says how the
// work ended, and then onSettled runs.
class WorkReports : public StatusLinePort, public MessageBoxPort, public OpenerPort {
public:
    WorkReports(const ReportPorts& ports, const bool& closing, std::function<void()> onSettled)
        : ports_(ports), closing_(closing), onSettled_(std::move(onSettled)) {
        QObject::connect(&ticker_, &QTimer::timeout, [this] { ShowElapsed(); });
    }
    ReportPorts Ports() { return {*this, *this, *this}; }

    void SetStatusText(const Text& text) override {
        if (closing_) return;
        ports_.status.SetStatusText(text);
        underWay_ = text.size() >= 3 && text.compare(text.size() - 3, 3, u"...") == 0 ? text : Text();
        if (underWay_.empty()) {
            ticker_.stop();
            onSettled_();
            return;
        }
        since_.start();
        ticker_.start(kSecondMs);
    }
    bool MessageBox(BoxKind kind, const Text& text, BoxButtons buttons) override {
        return !closing_ && ports_.boxes.MessageBox(kind, text, buttons);
    }
    Opening OpenWithDefaultApplication(const std::string& target) override {
        return closing_ ? Opening::Refused : ports_.opener.OpenWithDefaultApplication(target);
    }

private:
    void ShowElapsed() {
        if (closing_) return;
        // To the nearest second: a tick may come a little early.
        const auto seconds = (since_.elapsed() + kSecondMs / 2) / kSecondMs;
        ports_.status.SetStatusText(underWay_ + u" " + ToText(QString::number(seconds)) + u" s");
    }

    ReportPorts ports_;
    const bool& closing_;
    std::function<void()> onSettled_;
    Text underWay_;
    QElapsedTimer since_;
    QTimer ticker_;
};

// While alive, the button reads the caption, without its icon, for the
// keyboard and screen readers too.
class CaptionSwap {
public:
    CaptionSwap(QAbstractButton* button, const QString& caption)
        : button_(button), text_(button->text()), icon_(button->icon()), toolTip_(button->toolTip()),
          accessibleName_(button->accessibleName()) {
        button_->setText(caption);
        button_->setIcon(QIcon());
        button_->setToolTip(caption + QStringLiteral(" (Esc)"));
        button_->setAccessibleName(caption);
    }
    ~CaptionSwap() {
        button_->setText(text_);
        button_->setIcon(icon_);
        button_->setToolTip(toolTip_);
        button_->setAccessibleName(accessibleName_);
    }
    CaptionSwap(const CaptionSwap&) = delete;
    CaptionSwap& operator=(const CaptionSwap&) = delete;

private:
    QAbstractButton* button_;
    QString text_;
    QIcon icon_;
    QString toolTip_;
    QString accessibleName_;
};

}  // namespace

BusyRun::BusyRun(QWidget* window, QAbstractButton* stopButton, QString stopCaption)
    : window_(window), stopButton_(stopButton), stopCaption_(std::move(stopCaption)) {}

void BusyRun::Stop() {
    if (running_) InterruptConverter();
}

void BusyRun::Run(const std::shared_ptr<WindowThread>& windowThread, const ReportPorts& ports,
                  const std::function<void(const ReportPorts&)>& work) {
    ResumeConverter();
    running_ = true;
    // Closing the window ends the converter; the window closes once the work
    // has ended it and removed the export's folder.
    bool closing = false;
    const InputBlocker blocker(window_, stopButton_, [&closing] {
        if (closing) return;
        closing = true;
        InterruptConverter();
    });
    QShortcut escape(QKeySequence(Qt::Key_Escape), window_);
    QObject::connect(&escape, &QShortcut::activated, [this] { Stop(); });
    // Until the work says how it ended: then there is nothing left to stop.
    std::optional<CaptionSwap> caption(std::in_place, stopButton_, stopCaption_);
    // The arrow with the busy sign: the stop button still takes clicks.
    const BusyCursor busy(Qt::BusyCursor);
    WorkReports reports(ports, closing, [&caption] { caption.reset(); });
    WindowThreadReports handOver(reports.Ports(), windowThread);
    std::atomic<bool> done{false};
    std::exception_ptr error;
    std::thread worker([&] {
        try {
            work(handOver.Ports());
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        // Wakes the UI thread should it be waiting for events.
        QMetaObject::invokeMethod(window_, [] {}, Qt::QueuedConnection);
    });
    // Events are taken one wait at a time rather than in a nested event loop,
    // which a request to end the application would leave at once.
    while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    worker.join();
    running_ = false;
    if (closing) {
        QMetaObject::invokeMethod(window_, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    if (error) std::rethrow_exception(error);
}

}  // namespace plumade
