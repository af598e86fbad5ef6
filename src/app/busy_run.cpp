#include "app/busy_run.h"

#include <QApplication>
#include <QWidget>
#include <atomic>
#include <exception>
#include <thread>

#include "app/busy_cursor.h"
#include "app/input_blocker.h"

namespace plumade {

void RunWhileBusy(QWidget* window, const std::shared_ptr<WindowThread>& windowThread, const ReportPorts& ports,
                  const std::function<void(const ReportPorts&)>& work) {
    const InputBlocker blocker(window);
    const BusyCursor busy;
    WindowThreadReports handOver(ports, windowThread);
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
    if (error) std::rethrow_exception(error);
}

}  // namespace plumade
