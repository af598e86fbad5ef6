#pragma once
// The one hand-over from worker threads to the window thread. A call is
// queued to the window thread and the worker waits, woken when the call has
// returned. Once the window is gone, calls are skipped and waiting workers
// wake at once, so an ending program never waits on a worker.
#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>

#include "app/ports.h"
#include "install/cancellation.h"

namespace plumade {

class WindowThread : public std::enable_shared_from_this<WindowThread> {
public:
    // Made on the window thread, while the application object exists.
    static std::shared_ptr<WindowThread> Create() { return std::shared_ptr<WindowThread>(new WindowThread); }

    // Called on the window thread when the window is destroyed.
    void WindowGone() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            gone_ = true;
            changed_.notify_all();
        }
        goneCancellation_.Cancel();
    }
    // Cancelled when the window goes; for work that can stop early.
    Cancellation* Gone() { return &goneCancellation_; }

    // Runs the call on the window thread and returns its result; an error it
    // raises is raised again here. A call skipped because the window went
    // gives a value-initialised result.
    template <typename Call>
    auto Run(Call call) -> decltype(call()) {
        using Result = decltype(call());
        if (QThread::currentThread() == application_->thread()) return call();
        struct State {
            bool done = false;
            std::exception_ptr error;
            std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>> result{};
        };
        auto state = std::make_shared<State>();
        QMetaObject::invokeMethod(
            application_,
            [self = shared_from_this(), state, call]() mutable {
                if (!self->gone_) {
                    try {
                        if constexpr (std::is_void_v<Result>) {
                            call();
                        } else {
                            state->result.emplace(call());
                        }
                    } catch (...) {
                        state->error = std::current_exception();
                    }
                }
                const std::lock_guard<std::mutex> lock(self->mutex_);
                state->done = true;
                self->changed_.notify_all();
            },
            Qt::QueuedConnection);
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return state->done || gone_; });
        if (state->error) std::rethrow_exception(state->error);
        if constexpr (!std::is_void_v<Result>) return state->result ? std::move(*state->result) : Result{};
    }

private:
    WindowThread() : application_(QCoreApplication::instance()) {}

    QObject* application_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::atomic<bool> gone_{false};
    Cancellation goneCancellation_;
};

// The report ports for logic running on a worker: each call is handed over to
// the window thread, so no widget is touched off it.
class WindowThreadReports : public StatusLinePort, public MessageBoxPort, public OpenerPort {
public:
    WindowThreadReports(const ReportPorts& ports, std::shared_ptr<WindowThread> windowThread)
        : ports_(ports), windowThread_(std::move(windowThread)) {}

    ReportPorts Ports() { return {*this, *this, *this}; }

    void SetStatusText(const Text& text) override {
        windowThread_->Run([&] { ports_.status.SetStatusText(text); });
    }
    bool MessageBox(BoxKind kind, const Text& text, BoxButtons buttons) override {
        return windowThread_->Run([&] { return ports_.boxes.MessageBox(kind, text, buttons); });
    }
    Opening OpenWithDefaultApplication(const std::string& target) override {
        return windowThread_->Run([&] { return ports_.opener.OpenWithDefaultApplication(target); });
    }

private:
    ReportPorts ports_;
    std::shared_ptr<WindowThread> windowThread_;
};

}  // namespace plumade
