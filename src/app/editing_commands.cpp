#include "app/editing_commands.h"

#include "app/dropped_file.h"

namespace plumade {

namespace {

const Text kRewritePrompt =
    u"Rewrite the above response so all math expressions use LaTeX notation: inline math as "
    u"$...$, and display (block) math as $$...$$. Do not change any other text.";

}  // namespace

void EditingCommands::PasteReplace() {
    if (!ui_.ClipboardHasText()) {
        ui_.MessageBox(BoxKind::Plain, u"No compatible text found in clipboard.", BoxButtons::Ok);
        return;
    }
    ReplaceWith(ui_.ClipboardText());
}

void EditingCommands::ReplaceWithFile(const std::string& path) {
    const DroppedFileText file = ReadDroppedFile(path);
    if (!file.problem.empty()) {
        ui_.MessageBox(BoxKind::Plain, file.problem, BoxButtons::Ok);
        return;
    }
    ReplaceWith(file.text);
}

void EditingCommands::ReplaceWith(const Text& text) {
    ui_.SetEditorText(text);
    FRawText = text;
    ui_.SetStatusText(u"Content pasted to editor.");
}

void EditingCommands::PasteInsert() {
    ui_.PasteAtCursor();
    FRawText.clear();
    ui_.SetStatusText(u"Pasted at cursor");
}

void EditingCommands::Cut() {
    if (ui_.SelectionLength() == 0) {
        ui_.MessageBox(BoxKind::Plain, u"Please select text to cut.", BoxButtons::Ok);
        return;
    }
    ui_.Cut();
    FRawText.clear();
    ui_.SetStatusText(u"Selected text cut to clipboard.");
}

void EditingCommands::Copy() {
    if (ui_.SelectionLength() == 0) {
        ui_.MessageBox(BoxKind::Plain, u"Please select text to copy.", BoxButtons::Ok);
        return;
    }
    ui_.Copy();
    ui_.SetStatusText(u"Selected text copied to clipboard.");
}

void EditingCommands::SelectAll() {
    ui_.SelectAll();
    ui_.SetStatusText(u"All text selected");
}

void EditingCommands::Undo() {
    if (!ui_.CanUndo()) return;
    ui_.Undo();
    FRawText.clear();
    ui_.SetStatusText(u"Undo");
}

void EditingCommands::Clear() {
    if (!ui_.MessageBox(BoxKind::Confirmation, u"Clear all text?", BoxButtons::YesNo)) return;
    FRawText.clear();
    ui_.ClearEditor();
    ui_.SetStatusText(u"Editor cleared");
}

void EditingCommands::CopyRewritePrompt() {
    ui_.SetClipboardText(kRewritePrompt);
    ui_.SetStatusText(u"Rewrite-LaTeX prompt copied to clipboard!");
}

}  // namespace plumade
