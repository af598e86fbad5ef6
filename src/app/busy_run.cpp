#include "app/busy_run.h"

#include <QApplication>
#include <QWidget>
#include <atomic>
#include <exception>
#include <thread>

#include "app/busy_cursor.h"
#include "app/input_blocker.h"
#include "export/platform/process.h"

namespace plumade {

namespace {

// Reports of work the user gave up by closing the window go nowhere: no box
// keeps a closing window on the screen. Called on the window thread only.
class ReportsUntilClosed : public StatusLinePort, public MessageBoxPort, public OpenerPort {
public:
    ReportsUntilClosed(const ReportPorts& ports, const bool& closing) : ports_(ports), closing_(closing) {}
    ReportPorts Ports() { return {*this, *this, *this}; }
    void SetStatusText(const Text& text) override {
        if (!closing_) ports_.status.SetStatusText(text);
    }
    bool MessageBox(BoxKind kind, const Text& text, BoxButtons buttons) override {
        return !closing_ && ports_.boxes.MessageBox(kind, text, buttons);
    }
    bool OpenWithShell(const std::string& target) override {
        return !closing_ && ports_.opener.OpenWithShell(target);
    }

private:
    ReportPorts ports_;
    const bool& closing_;
};

}  // namespace

void RunWhileBusy(QWidget* window, const std::shared_ptr<WindowThread>& windowThread, const ReportPorts& ports,
                  const std::function<void(const ReportPorts&)>& work) {
    ResumeConverter();
    // Closing the window ends the converter; the window closes once the work
    // has ended it and removed the export's folder.
    bool closing = false;
    const InputBlocker blocker(window, [&closing] {
        if (closing) return;
        closing = true;
        InterruptConverter();
    });
    const BusyCursor busy;
    ReportsUntilClosed untilClosed(ports, closing);
    WindowThreadReports handOver(untilClosed.Ports(), windowThread);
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
        QMetaObject::invokeMethod(window, [] {}, Qt::QueuedConnection);
    });
    // Events are taken one wait at a time rather than in a nested event loop,
    // which a request to end the application would leave at once.
    while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    worker.join();
    if (closing) {
        QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    if (error) std::rethrow_exception(error);
}

}  // namespace plumade
