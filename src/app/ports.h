#pragma once
// The small ports through which the window's logic reads the user's choices
// and reports back, each owned by the code that needs it. The window
// implements them over its widgets; tests use stand-ins. No Qt here: the
// logic behind them runs without a window.
#include <string>

#include "cleanup/cleanup_chain.h"
#include "text/text.h"

namespace plumade {

enum class BoxKind {
    Plain,         // no icon, titled with the application's title
    Information,   // "Information"
    Warning,       // "Warning"
    Confirmation,  // "Confirm"
    Error,         // error icon, the application's title: escaped errors
};

enum class BoxButtons { Ok, YesNo };

class StatusLinePort {
public:
    virtual ~StatusLinePort() = default;
    virtual void SetStatusText(const Text& text) = 0;
};

class MessageBoxPort {
public:
    virtual ~MessageBoxPort() = default;
    // Modal box; true only when Yes was pressed.
    virtual bool MessageBox(BoxKind kind, const Text& text, BoxButtons buttons) = 0;
};

// What became of handing a file or address to the system's default handler.
enum class Opening {
    Opened,   // an application took it
    Refused,  // none was found, or it refused
    Unknown,  // no verdict came within the wait
};

class OpenerPort {
public:
    virtual ~OpenerPort() = default;
    // Hands a file path or web address (UTF-8) to the system's default handler.
    virtual Opening OpenWithDefaultApplication(const std::string& target) = 0;
};

class OptionsPort {
public:
    virtual ~OptionsPort() = default;
    virtual CleanUpOptions ReadOptions() = 0;
};

class EditorPort {
public:
    virtual ~EditorPort() = default;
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
};

class ClipboardPort {
public:
    virtual ~ClipboardPort() = default;
    virtual bool ClipboardHasText() = 0;
    // The clipboard's text up to its first NUL.
    virtual Text ClipboardText() = 0;
    virtual void SetClipboardText(const Text& text) = 0;
    // Puts a document on the clipboard for the applications that paste
    // formatted text: an HTML body (UTF-8), made a page, and its plain text.
    virtual void SetClipboardDocument(const std::string& htmlBody, const Text& plainText) = 0;
};

// The timer of the periodic update check.
class TimerPort {
public:
    virtual ~TimerPort() = default;
    virtual void StartTimer() = 0;
    virtual void StopTimer() = 0;
};

class ProgramEndPort {
public:
    virtual ~ProgramEndPort() = default;
    // Queues the request to quit, which the event loop takes up when it next
    // runs; returns at once.
    virtual void QueueQuit() = 0;
};

// What a long-running step reports through: the status line, boxes and the
// opening of its result.
struct ReportPorts {
    StatusLinePort& status;
    MessageBoxPort& boxes;
    OpenerPort& opener;
};

// Every port at once: what the window implements over its widgets.
class WindowPortSet : public StatusLinePort,
                      public MessageBoxPort,
                      public OpenerPort,
                      public OptionsPort,
                      public EditorPort,
                      public ClipboardPort,
                      public TimerPort,
                      public ProgramEndPort {
public:
    ReportPorts Reports() { return {*this, *this, *this}; }
};

}  // namespace plumade
