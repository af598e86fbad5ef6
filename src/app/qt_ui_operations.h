#pragma once
// The user-interface operations over the main window's widgets.
#include <QCheckBox>
#include <QLabel>
#include <QTimer>

#include "app/markdown_editor.h"
#include "app/ribbon.h"
#include "app/ui_operations.h"
#include "app/window_ports.h"

namespace plumade {

// From this many UTF-16 code units on (1 MB of text), putting a text into the
// editor shows that it is at work.
inline constexpr size_t kLargeEditorText = 512 * 1024;

struct WindowItems {
    QWidget* window;
    QLabel* statusText;
    QCheckBox* removeRules;
    QCheckBox* removeHeadingEmojis;
    ListStyleGroup* listStyle;
    MarkdownEditor* editor;
    QTimer* timer;
};

class QtUiOperations : public UiOperations {
public:
    QtUiOperations(const WindowItems& items, const WindowPorts& ports) : items_(items), ports_(ports) {}

    void SetStatusText(const Text& text) override;
    OptionValues ReadOptions() override;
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

    bool MessageBox(BoxKind kind, const Text& text, BoxButtons buttons) override;
    bool OpenWithShell(const std::string& target) override;

    void StartTimer() override;
    void StopTimer() override;
    void EndApplication() override;

private:
    WindowItems items_;
    const WindowPorts& ports_;
};

}  // namespace plumade
