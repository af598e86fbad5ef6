#pragma once
// Stand-ins for the window's ports, one per port: each records what the logic
// did through it and answers from fields the test sets. Fakes given the same
// CallLog note their calls there, for a test that checks the order of calls
// across ports.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "app/ports.h"
#include "text/utf.h"

namespace plumade {

// Calls by name, in the order they came.
using CallLog = std::vector<std::string>;

// Notes calls in a log when the test gave one. Not copied: a copy would
// write into the log of the fake it was copied from.
class LoggingFake {
public:
    LoggingFake(const LoggingFake&) = delete;
    LoggingFake& operator=(const LoggingFake&) = delete;

protected:
    explicit LoggingFake(CallLog* log) : log_(log) {}
    ~LoggingFake() = default;
    void Note(const std::string& call) {
        if (log_ != nullptr) log_->push_back(call);
    }

private:
    CallLog* log_;
};

class FakeStatusLine : public StatusLinePort, LoggingFake {
public:
    explicit FakeStatusLine(CallLog* log = nullptr) : LoggingFake(log) {}
    std::vector<Text> texts;

    void SetStatusText(const Text& text) override {
        texts.push_back(text);
        Note("SetStatusText " + ToUtf8(text));
    }
};

struct ShownBox {
    BoxKind kind;
    Text text;
    BoxButtons buttons;
};

// Failures name the kinds and buttons of the boxes.
inline void PrintTo(BoxKind kind, std::ostream* out) {
    const char* const names[] = {"Plain", "Information", "Warning", "Confirmation", "Error"};
    *out << names[static_cast<int>(kind)];
}
inline void PrintTo(BoxButtons buttons, std::ostream* out) { *out << (buttons == BoxButtons::Ok ? "Ok" : "YesNo"); }
inline void PrintTo(const ShownBox& box, std::ostream* out) {
    *out << ::testing::PrintToString(box.kind) << " box " << ::testing::PrintToString(box.text) << " with "
         << ::testing::PrintToString(box.buttons);
}

// A text that begins with prefix.
MATCHER_P(BeginsWith, prefix, "begins with " + ::testing::PrintToString(prefix)) {
    return arg.compare(0, Text(prefix).size(), prefix) == 0;
}

// What most tests ask of the boxes: exactly one was shown, this one.
inline ::testing::Matcher<const std::vector<ShownBox>&> OnlyBox(BoxKind kind, ::testing::Matcher<const Text&> text,
                                                                BoxButtons buttons = BoxButtons::Ok) {
    using ::testing::Field;
    return ::testing::ElementsAre(::testing::AllOf(Field("kind", &ShownBox::kind, kind),
                                                   Field("text", &ShownBox::text, text),
                                                   Field("buttons", &ShownBox::buttons, buttons)));
}
inline ::testing::Matcher<const std::vector<ShownBox>&> OnlyBox(BoxKind kind, const Text& text,
                                                                BoxButtons buttons = BoxButtons::Ok) {
    return OnlyBox(kind, ::testing::Matcher<const Text&>(::testing::Eq(text)), buttons);
}

class FakeMessageBoxes : public MessageBoxPort, LoggingFake {
public:
    explicit FakeMessageBoxes(CallLog* log = nullptr) : LoggingFake(log) {}
    bool answerYes = false;
    std::vector<ShownBox> shown;

    bool MessageBox(BoxKind kind, const Text& text, BoxButtons buttons) override {
        shown.push_back({kind, text, buttons});
        Note("MessageBox");
        return buttons == BoxButtons::YesNo && answerYes;
    }
};

class FakeOpener : public OpenerPort, LoggingFake {
public:
    explicit FakeOpener(CallLog* log = nullptr) : LoggingFake(log) {}
    Opening opening = Opening::Opened;  // what becomes of each target it is handed
    std::vector<std::string> opened;

    Opening OpenWithDefaultApplication(const std::string& target) override {
        opened.push_back(target);
        Note("OpenWithDefaultApplication");
        return opening;
    }
};

// The editor's commands are noted in the log by name.
class FakeEditor : public EditorPort, LoggingFake {
public:
    explicit FakeEditor(CallLog* log = nullptr) : LoggingFake(log) {}
    Text text;  // returned by ReadEditorLines as it stands
    size_t selectionLength = 0;
    bool canUndo = false;

    Text ReadEditorLines() override { return text; }
    void SetEditorText(const Text& newText) override {
        text = newText;
        Note("SetEditorText");
    }
    size_t SelectionLength() override { return selectionLength; }
    void Cut() override { Note("Cut"); }
    void Copy() override { Note("Copy"); }
    void PasteAtCursor() override { Note("PasteAtCursor"); }
    void SelectAll() override { Note("SelectAll"); }
    void ClearEditor() override {
        text.clear();
        Note("ClearEditor");
    }
    bool CanUndo() override { return canUndo; }
    void Undo() override { Note("Undo"); }
};

class FakeClipboard : public ClipboardPort {
public:
    bool hasText = false;
    Text text;

    bool ClipboardHasText() override { return hasText; }
    Text ClipboardText() override { return text; }
    void SetClipboardText(const Text& newText) override {
        text = newText;
        hasText = true;
    }
    void SetClipboardDocument(const std::string& htmlBody, const Text& plainText) override {
        html = htmlBody;
        SetClipboardText(plainText);
    }
    std::string html;
};

class FakeTimer : public TimerPort, LoggingFake {
public:
    explicit FakeTimer(CallLog& log) : LoggingFake(&log) {}
    void StartTimer() override { Note("StartTimer"); }
    void StopTimer() override { Note("StopTimer"); }
};

class FakeProgramEnd : public ProgramEndPort, LoggingFake {
public:
    explicit FakeProgramEnd(CallLog& log) : LoggingFake(&log) {}
    void QueueQuit() override { Note("QueueQuit"); }
};

}  // namespace plumade
