#pragma once
// The report ports for logic running on a worker thread: each call is handed
// over to the UI thread, which runs it on the real ports while the worker
// waits, so no widget is touched off the UI thread.
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <exception>
#include <optional>
#include <type_traits>

#include "app/ports.h"

namespace plumade {

class UiThreadReports : public StatusLinePort, public MessageBoxPort, public OpenerPort {
public:
    // uiContext lives on the UI thread.
    UiThreadReports(const ReportPorts& ports, QObject* uiContext) : ports_(ports), uiContext_(uiContext) {}

    ReportPorts Ports() { return {*this, *this, *this}; }

    void SetStatusText(const Text& text) override { OnUiThread([&] { ports_.status.SetStatusText(text); }); }
    bool MessageBox(BoxKind kind, const Text& text, BoxButtons buttons) override {
        return OnUiThread([&] { return ports_.boxes.MessageBox(kind, text, buttons); });
    }
    bool OpenWithShell(const std::string& target) override {
        return OnUiThread([&] { return ports_.opener.OpenWithShell(target); });
    }

private:
    // Runs the call on the UI thread and waits for it; an error it raises is
    // raised again here.
    template <typename Call>
    auto OnUiThread(Call call) -> decltype(call()) {
        using Result = decltype(call());
        if (QThread::currentThread() == uiContext_->thread()) return call();
        std::exception_ptr error;
        std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>> result{};
        QMetaObject::invokeMethod(
            uiContext_,
            [&] {
                try {
                    if constexpr (std::is_void_v<Result>) {
                        call();
                    } else {
                        result.emplace(call());
                    }
                } catch (...) {
                    error = std::current_exception();
                }
            },
            Qt::BlockingQueuedConnection);
        if (error) std::rethrow_exception(error);
        if constexpr (!std::is_void_v<Result>) return std::move(*result);
    }

    ReportPorts ports_;
    QObject* uiContext_;
};

}  // namespace plumade
