#pragma once
// The window's ports over its widgets, the clipboard and the application.
#include <QCheckBox>
#include <QLabel>
#include <QTimer>

#include "app/markdown_editor.h"
#include "app/ports.h"
#include "app/ribbon.h"
#include "app/update_check.h"
#include "app/window_ports.h"

namespace plumade {

// From this many UTF-16 code units on (1 MB of text), putting a text into the
// editor shows that it is at work.
inline constexpr size_t kLargeEditorText = 512 * 1024;

struct WindowItems {
    QWidget* window;
    QLabel* statusText;
    CleanUpOptionControls* cleanUpOptions;
    MarkdownEditor* editor;
    QTimer* timer;
};

class WindowControls : public WindowPortSet {
public:
    WindowControls(const WindowItems& items, const WindowPorts& ports) : items_(items), ports_(ports) {}

    UpdatePromptPorts UpdatePrompts() { return {*this, *this, *this, *this, *this}; }

    void SetStatusText(const Text& text) override;
    CleanUpOptions ReadOptions() override;
    Text ReadEditorLines() override;
    void SetEditorText(const Text& text) override;
    size_t SelectionLength() override;
    void Cut() override;
    void Copy() override;
    void PasteAtCursor() override;
    void SelectAll() override;
    void ClearEditor() override;
    bool CanUndo() override;
    void Undo() override;

    bool ClipboardHasText() override;
    Text ClipboardText() override;
    void SetClipboardText(const Text& text) override;
    void SetClipboardDocument(const std::string& htmlBody, const Text& plainText) override;

    bool MessageBox(BoxKind kind, const Text& text, BoxButtons buttons) override;
    Opening OpenWithDefaultApplication(const std::string& target) override;

    void StartTimer() override;
    void StopTimer() override;
    void QueueQuit() override;

private:
    WindowItems items_;
    const WindowPorts& ports_;
};

}  // namespace plumade
