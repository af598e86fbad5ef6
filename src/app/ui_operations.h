#pragma once
// The small set of operations through which the program's logic reads the
// user's choices and reports back. The window implements it with Qt; tests
// use a fake. No Qt here: the logic behind it runs without a window.
#include <string>

#include "cleanup/text.h"

namespace plumade {

enum class BoxKind {
    Plain,         // no icon, titled with the application's title
    Information,   // "Information"
    Warning,       // "Warning"
    Confirmation,  // "Confirm"
    Error,         // error icon, the application's title: escaped errors
};

enum class BoxButtons { Ok, YesNo };

struct OptionValues {
    bool removeRules = false;          // cbRemoveHR
    bool removeHeadingEmojis = false;  // cbRemoveEmojisFromHeadings
    int listStyle = 0;                 // cxBarEditItemListStyle
};

class UiOperations {
public:
    virtual ~UiOperations() = default;

    virtual void SetStatusText(const Text& text) = 0;
    virtual OptionValues ReadOptions() = 0;
    // The editor's text: every line followed by CR LF; an empty editor gives "".
    virtual Text ReadEditorLines() = 0;
    virtual void SetEditorText(const Text& text) = 0;
    virtual size_t SelectionLength() = 0;
    virtual void Cut() = 0;
    virtual void Copy() = 0;
    virtual void PasteAtCursor() = 0;
    virtual void SelectAll() = 0;
    virtual void ClearEditor() = 0;
    virtual bool CanUndo() = 0;
    virtual void Undo() = 0;

    virtual bool ClipboardHasText() = 0;
    // The clipboard's text up to its first NUL.
    virtual Text ClipboardText() = 0;
    virtual void SetClipboardText(const Text& text) = 0;

    // Modal box; true only when Yes was pressed.
    virtual bool MessageBox(BoxKind kind, const Text& text, BoxButtons buttons) = 0;
    // Hands a file path or web address (UTF-8) to the system's default handler;
    // false when no application took it (none found, or it refused).
    virtual bool OpenWithShell(const std::string& target) = 0;

    virtual void StartTimer() = 0;
    virtual void StopTimer() = 0;
    // Queues a request to end; returns at once.
    virtual void EndApplication() = 0;
};

}  // namespace plumade
