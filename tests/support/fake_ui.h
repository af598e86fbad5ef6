#pragma once
// A stand-in for the window: records what the logic reports and answers from
// fields the test sets.
#include <string>
#include <vector>

#include "app/ports.h"

namespace plumade {

// One recorder for every port, so that a test sees the order of calls across them.
class FakeUi : public WindowPortSet {
public:
    struct Box {
        BoxKind kind;
        Text text;
        BoxButtons buttons;
    };

    // What the test sets.
    CleanUpOptions options;
    Text editorText;           // returned by ReadEditorLines as it stands
    size_t selectionLength = 0;
    bool canUndo = false;
    bool clipboardHasText = false;
    Text clipboard;
    bool answerYes = false;
    bool shellOpens = true;  // whether an application takes what the shell is handed

    // What the logic did, in order.
    std::vector<Text> statusTexts;
    std::vector<Box> boxes;
    std::vector<std::string> opened;
    std::vector<std::string> calls;  // editor, timer and application operations by name

    void SetStatusText(const Text& text) override { statusTexts.push_back(text); }
    CleanUpOptions ReadOptions() override { return options; }
    Text ReadEditorLines() override { return editorText; }
    void SetEditorText(const Text& text) override {
        editorText = text;
        calls.push_back("SetEditorText");
    }
    size_t SelectionLength() override { return selectionLength; }
    void Cut() override { calls.push_back("Cut"); }
    void Copy() override { calls.push_back("Copy"); }
    void PasteAtCursor() override { calls.push_back("PasteAtCursor"); }
    void SelectAll() override { calls.push_back("SelectAll"); }
    void ClearEditor() override {
        editorText.clear();
        calls.push_back("ClearEditor");
    }
    bool CanUndo() override { return canUndo; }
    void Undo() override { calls.push_back("Undo"); }
    bool ClipboardHasText() override { return clipboardHasText; }
    Text ClipboardText() override { return clipboard; }
    void SetClipboardText(const Text& text) override {
        clipboard = text;
        clipboardHasText = true;
    }
    bool MessageBox(BoxKind kind, const Text& text, BoxButtons buttons) override {
        boxes.push_back({kind, text, buttons});
        calls.push_back("MessageBox");
        return buttons == BoxButtons::YesNo && answerYes;
    }
    bool OpenWithShell(const std::string& target) override {
        opened.push_back(target);
        calls.push_back("OpenWithShell");
        return shellOpens;
    }
    void StartTimer() override { calls.push_back("StartTimer"); }
    void StopTimer() override { calls.push_back("StopTimer"); }
    void EndApplication() override { calls.push_back("EndApplication"); }
};

}  // namespace plumade
