#pragma once
// The ribbon's clipboard and editing commands, and the pasted text they keep
// beside the editor.
#include <string>

#include "app/dropped_file.h"
#include "app/ports.h"

namespace plumade {

class EditingCommands {
public:
    EditingCommands(EditorPort& editor, ClipboardPort& clipboard, StatusLinePort& status, MessageBoxPort& boxes)
        : editor_(editor), clipboard_(clipboard), status_(status), boxes_(boxes) {}

    void PasteReplace();
    // What Paste Replace does, with the text of a Markdown or text file
    // (dropped, opened, or handed to the program); a file that cannot be read
    // leaves everything as it was. True when the text went in.
    bool ReplaceWithFile(const std::string& path, FileArrival arrival);
    // The work of the last run, as it was when it was kept.
    void Restore(const Text& editorText, const Text& pastedText, const std::string& sourceFile);
    void PasteInsert();
    void Cut();
    void Copy();
    void SelectAll();
    void Undo();
    void Clear();
    void CopyRewritePrompt();

    // The user changed the editor (typing, its own keys): it no longer shows
    // the pasted text, so the export must read the editor.
    void EditorEdited() { rawText_.clear(); }

    // The clipboard text of the last Paste Replace, exactly as it came, while
    // the editor still shows it unchanged; empty otherwise.
    const Text& RawText() const { return rawText_; }
    // The file (UTF-8 path) the editor's text came from; empty for pasted
    // text. Edits keep it: the user is working on that file's answer.
    const std::string& SourceFile() const { return sourceFile_; }

private:
    void ReplaceWith(const Text& text, const Text& status);

    EditorPort& editor_;
    ClipboardPort& clipboard_;
    StatusLinePort& status_;
    MessageBoxPort& boxes_;
    Text rawText_;
    std::string sourceFile_;
};

}  // namespace plumade
