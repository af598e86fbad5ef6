#pragma once
// The ribbon's clipboard and editing commands, and the pasted text they keep
// beside the editor.
#include <string>

#include "app/ports.h"

namespace plumade {

class EditingCommands {
public:
    EditingCommands(EditorPort& editor, ClipboardPort& clipboard, StatusLinePort& status, MessageBoxPort& boxes)
        : editor_(editor), clipboard_(clipboard), status_(status), boxes_(boxes) {}

    void PasteReplace();
    // What Paste Replace does, with the text of a Markdown or text file
    // (dropped, opened, or handed to the program); a file that cannot be read
    // leaves everything as it was.
    void ReplaceWithFile(const std::string& path);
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

private:
    void ReplaceWith(const Text& text);

    EditorPort& editor_;
    ClipboardPort& clipboard_;
    StatusLinePort& status_;
    MessageBoxPort& boxes_;
    Text rawText_;
};

}  // namespace plumade
