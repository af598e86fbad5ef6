/*
 * Carries out the editor commands through ports for the editor, the clipboard, message boxes and
 * the status line. Beside the editor it keeps rawText_, the text as pasted or loaded, and
 * sourceFile_, the file that text came from. Commands that replace the whole text set rawText_.
 * Commands that change part of the text clear it, because it would no longer match the editor.
 * Pasting over the text clears sourceFile_, loading a file sets it, and Clear empties both.
 */
#include "app/editing_commands.h"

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
    ReplaceWith(clipboard_.ClipboardText(), u"Content pasted to editor.");
    // The pasted text has no file behind it, so the previous file is forgotten once the text is
    // replaced.
    sourceFile_.clear();
}

bool EditingCommands::ReplaceWithFile(const std::string& path, FileArrival arrival) {
    const DroppedFileText file = ReadDroppedFile(path, arrival);
    // On any problem, the editor and both fields stay as they were.
    if (!file.problem.empty()) {
        boxes_.MessageBox(BoxKind::Plain, file.problem, BoxButtons::Ok);
        return false;
    }
    ReplaceWith(file.text, FileArrivedStatus(path, arrival));
    sourceFile_ = path;
    return true;
}

void EditingCommands::Restore(const Text& editorText, const Text& pastedText, const std::string& sourceFile) {
    // The pasted text shows as the editor showed it; keeping it whole keeps
    // what an export reads.
    editor_.SetEditorText(pastedText.empty() ? editorText : pastedText);
    // rawText_ takes pastedText even when it is empty, so restored editor text that was not a
    // paste is not treated as one.
    rawText_ = pastedText;
    sourceFile_ = sourceFile;
    status_.SetStatusText(u"Your text from last time is back.");
}

void EditingCommands::ReplaceWith(const Text& text, const Text& status) {
    editor_.SetEditorText(text);
    rawText_ = text;
    status_.SetStatusText(status);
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
    // With nothing to undo there is no status text, and rawText_ is kept.
    if (!editor_.CanUndo()) return;
    editor_.Undo();
    rawText_.clear();
    status_.SetStatusText(u"Undo");
}

void EditingCommands::Clear() {
    // Declining the confirmation leaves the editor and both fields untouched.
    if (!boxes_.MessageBox(BoxKind::Confirmation, u"Clear all text?", BoxButtons::YesNo)) return;
    rawText_.clear();
    sourceFile_.clear();
    editor_.ClearEditor();
    status_.SetStatusText(u"Editor cleared");
}

void EditingCommands::CopyRewritePrompt() {
    // Only the clipboard and the status change; the editor and its fields are not touched.
    clipboard_.SetClipboardText(kRewritePrompt);
    status_.SetStatusText(u"Rewrite-LaTeX prompt copied to clipboard!");
}

}  // namespace plumade
