#pragma once
// User-interface operations for logic running on a worker thread: each call is
// handed over to the UI thread, which runs it on the real operations while the
// worker waits, so no widget is touched off the UI thread.
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <exception>
#include <optional>
#include <type_traits>

#include "app/ui_operations.h"

namespace plumade {

class UiThreadOperations : public UiOperations {
public:
    // uiContext lives on the UI thread.
    UiThreadOperations(UiOperations& ui, QObject* uiContext) : ui_(ui), uiContext_(uiContext) {}

    void SetStatusText(const Text& text) override { OnUiThread([&] { ui_.SetStatusText(text); }); }
    OptionValues ReadOptions() override { return OnUiThread([&] { return ui_.ReadOptions(); }); }
    Text ReadEditorLines() override { return OnUiThread([&] { return ui_.ReadEditorLines(); }); }
    void SetEditorText(const Text& text) override { OnUiThread([&] { ui_.SetEditorText(text); }); }
    size_t SelectionLength() override { return OnUiThread([&] { return ui_.SelectionLength(); }); }
    void Cut() override { OnUiThread([&] { ui_.Cut(); }); }
    void Copy() override { OnUiThread([&] { ui_.Copy(); }); }
    void PasteAtCursor() override { OnUiThread([&] { ui_.PasteAtCursor(); }); }
    void SelectAll() override { OnUiThread([&] { ui_.SelectAll(); }); }
    void ClearEditor() override { OnUiThread([&] { ui_.ClearEditor(); }); }
    bool CanUndo() override { return OnUiThread([&] { return ui_.CanUndo(); }); }
    void Undo() override { OnUiThread([&] { ui_.Undo(); }); }
    bool ClipboardHasText() override { return OnUiThread([&] { return ui_.ClipboardHasText(); }); }
    Text ClipboardText() override { return OnUiThread([&] { return ui_.ClipboardText(); }); }
    void SetClipboardText(const Text& text) override { OnUiThread([&] { ui_.SetClipboardText(text); }); }
    bool MessageBox(BoxKind kind, const Text& text, BoxButtons buttons) override {
        return OnUiThread([&] { return ui_.MessageBox(kind, text, buttons); });
    }
    bool OpenWithShell(const std::string& target) override {
        return OnUiThread([&] { return ui_.OpenWithShell(target); });
    }
    void StartTimer() override { OnUiThread([&] { ui_.StartTimer(); }); }
    void StopTimer() override { OnUiThread([&] { ui_.StopTimer(); }); }
    void EndApplication() override { OnUiThread([&] { ui_.EndApplication(); }); }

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

    UiOperations& ui_;
    QObject* uiContext_;
};

}  // namespace plumade
