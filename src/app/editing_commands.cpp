#include "app/editing_commands.h"

#include "app/dropped_file.h"

namespace plumade {

namespace {

const Text kRewritePrompt =
    u"Rewrite the above response so all math expressions use LaTeX notation: inline math as "
    u"$...$, and display (block) math as $$...$$. Do not change any other text.";

}  // namespace

void EditingCommands::PasteReplace() {
    if (!clipboard_.ClipboardHasText()) {
        boxes_.MessageBox(BoxKind::Plain, u"No compatible text found in clipboard.", BoxButtons::Ok);
        return;
    }
    ReplaceWith(clipboard_.ClipboardText());
}

void EditingCommands::ReplaceWithFile(const std::string& path) {
    const DroppedFileText file = ReadDroppedFile(path);
    if (!file.problem.empty()) {
        boxes_.MessageBox(BoxKind::Plain, file.problem, BoxButtons::Ok);
        return;
    }
    ReplaceWith(file.text);
}

void EditingCommands::ReplaceWith(const Text& text) {
    editor_.SetEditorText(text);
    rawText_ = text;
    status_.SetStatusText(u"Content pasted to editor.");
}

void EditingCommands::PasteInsert() {
    editor_.PasteAtCursor();
    rawText_.clear();
    status_.SetStatusText(u"Pasted at cursor");
}

void EditingCommands::Cut() {
    if (editor_.SelectionLength() == 0) {
        boxes_.MessageBox(BoxKind::Plain, u"Please select text to cut.", BoxButtons::Ok);
        return;
    }
    editor_.Cut();
    rawText_.clear();
    status_.SetStatusText(u"Selected text cut to clipboard.");
}

void EditingCommands::Copy() {
    if (editor_.SelectionLength() == 0) {
        boxes_.MessageBox(BoxKind::Plain, u"Please select text to copy.", BoxButtons::Ok);
        return;
    }
    editor_.Copy();
    status_.SetStatusText(u"Selected text copied to clipboard.");
}

void EditingCommands::SelectAll() {
    editor_.SelectAll();
    status_.SetStatusText(u"All text selected");
}

void EditingCommands::Undo() {
    if (!editor_.CanUndo()) return;
    editor_.Undo();
    rawText_.clear();
    status_.SetStatusText(u"Undo");
}

void EditingCommands::Clear() {
    if (!boxes_.MessageBox(BoxKind::Confirmation, u"Clear all text?", BoxButtons::YesNo)) return;
    rawText_.clear();
    editor_.ClearEditor();
    status_.SetStatusText(u"Editor cleared");
}

void EditingCommands::CopyRewritePrompt() {
    clipboard_.SetClipboardText(kRewritePrompt);
    status_.SetStatusText(u"Rewrite-LaTeX prompt copied to clipboard!");
}

}  // namespace plumade
