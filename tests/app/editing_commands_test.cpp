/*
 * Tests EditingCommands against a fake editor, clipboard, status line and message boxes; the
 * editor and boxes append to one CallLog. The central rule is about the text PasteReplace keeps
 * and RawText returns. That text lives only while the editor still shows it: every command that
 * changes the editor drops it, and the others keep it. Other tests check each command's status
 * text, the plain box shown when there is nothing to act on, and the confirmation Clear asks for.
 */
#include "app/editing_commands.h"

#include <gtest/gtest.h>

#include <functional>

#include "fake_ports.h"

namespace plumade {
namespace {

class EditingCommandsTest : public ::testing::Test {
protected:
    // A Paste Replace of the given text, with the record of it cleared.
    void PasteReplaced(const Text& text) {
        // Sets up a paste and then clears the status texts and the log, so the next checks see
        // only what the step after it did.
        clipboard.hasText = true;
        clipboard.text = text;
        commands.PasteReplace();
        status.texts.clear();
        calls.clear();
    }

    // The editor's commands and the boxes, in order.
    CallLog calls;
    FakeEditor editor{&calls};
    FakeClipboard clipboard;
    FakeStatusLine status;
    FakeMessageBoxes boxes{&calls};
    // Declared last because members are built in declaration order, so the fakes it refers to
    // already exist.
    EditingCommands commands{editor, clipboard, status, boxes};
};

TEST_F(EditingCommandsTest, PasteReplaceKeepsTheClipboardTextExactly) {
    // An empty string still counts as clipboard text when hasText is true. Lone "\n", lone "\r"
    // and "\r\n" endings all come back unconverted, both in RawText and in the editor.
    for (const Text& pasted : {Text(u"# Title\nline one\rline two\r\n"), Text(u"")}) {
        clipboard.hasText = true;
        clipboard.text = pasted;
        commands.PasteReplace();
        EXPECT_EQ(commands.RawText(), pasted);
        EXPECT_EQ(editor.text, pasted);
        EXPECT_EQ(status.texts.back(), u"Content pasted to editor.");
    }
}

TEST_F(EditingCommandsTest, PasteReplaceWithoutTextOnTheClipboardChangesNothing) {
    PasteReplaced(u"kept");
    clipboard.hasText = false;
    // With hasText false, only a plain box is shown. The earlier "kept" stays both as raw text and
    // in the editor, and no status is set.
    commands.PasteReplace();
    EXPECT_THAT(boxes.shown, OnlyBox(BoxKind::Plain, u"No compatible text found in clipboard."));
    EXPECT_EQ(commands.RawText(), u"kept");
    EXPECT_EQ(editor.text, u"kept");
    EXPECT_TRUE(status.texts.empty());
}

// Once the editor no longer shows what was pasted, the export must read the editor.
TEST_F(EditingCommandsTest, EveryChangeOfTheEditorDropsThePastedText) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // Each lambda first sets what its command needs in order to act: a selection for Cut, an
    // available undo for Undo, and a Yes answer for Clear.
    const Case cases[] = {
        {"typing", [&] { commands.EditorEdited(); }},
        {"paste insert", [&] { commands.PasteInsert(); }},
        {"cut", [&] { editor.selectionLength = 3; commands.Cut(); }},
        {"undo", [&] { editor.canUndo = true; commands.Undo(); }},
        {"clear", [&] { boxes.answerYes = true; commands.Clear(); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Pasting again before every case makes each one start with pasted text to lose.
        PasteReplaced(u"pasted");
        each.change();
        EXPECT_EQ(commands.RawText(), u"");
    }
}

TEST_F(EditingCommandsTest, CommandsThatLeaveTheEditorAloneKeepThePastedText) {
    PasteReplaced(u"pasted");
    // Copy with a selection, Select All, the prompt copy, Undo with nothing to undo, and a Clear
    // answered No all leave the editor's text as it was.
    editor.selectionLength = 2;
    commands.Copy();
    commands.SelectAll();
    commands.CopyRewritePrompt();
    editor.canUndo = false;
    commands.Undo();
    boxes.answerYes = false;
    commands.Clear();
    EXPECT_EQ(commands.RawText(), u"pasted");
}

TEST_F(EditingCommandsTest, PasteInsertLetsTheEditorPasteEvenWithoutClipboardText) {
    clipboard.hasText = false;
    // PasteInsert does not look at the clipboard fake; it hands the paste to the editor, which
    // logs PasteAtCursor.
    commands.PasteInsert();
    EXPECT_EQ(calls, std::vector<std::string>{"PasteAtCursor"});
    EXPECT_EQ(status.texts, std::vector<Text>{u"Pasted at cursor"});
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(EditingCommandsTest, CutAndCopyWithoutSelectionOnlyExplain) {
    struct Case {
        // A pointer to a member function lets Cut and Copy share one loop body.
        void (EditingCommands::*command)();
        Text message;
    };
    for (const Case& each : {Case{&EditingCommands::Cut, u"Please select text to cut."},
                             Case{&EditingCommands::Copy, u"Please select text to copy."}}) {
        boxes.shown.clear();
        calls.clear();
        (commands.*each.command)();
        EXPECT_THAT(boxes.shown, OnlyBox(BoxKind::Plain, each.message));
        // Only the box appears in the log, so the editor's Cut or Copy is never reached without a
        // selection.
        EXPECT_EQ(calls, std::vector<std::string>{"MessageBox"});
        EXPECT_TRUE(status.texts.empty());
    }
}

TEST_F(EditingCommandsTest, CutAndCopyWithSelectionUseTheEditor) {
    editor.selectionLength = 5;
    commands.Cut();
    commands.Copy();
    EXPECT_EQ(calls, (std::vector<std::string>{"Cut", "Copy"}));
    EXPECT_EQ(status.texts,
              (std::vector<Text>{u"Selected text cut to clipboard.", u"Selected text copied to clipboard."}));
}

TEST_F(EditingCommandsTest, SelectAllAndUndo) {
    commands.SelectAll();
    editor.canUndo = false;
    commands.Undo();
    // The Undo with canUndo false logged nothing and set no status; only SelectAll shows.
    EXPECT_EQ(calls, std::vector<std::string>{"SelectAll"});
    EXPECT_EQ(status.texts, std::vector<Text>{u"All text selected"});

    editor.canUndo = true;
    commands.Undo();
    EXPECT_EQ(calls.back(), "Undo");
    EXPECT_EQ(status.texts.back(), u"Undo");
}

TEST_F(EditingCommandsTest, ClearAsksFirst) {
    PasteReplaced(u"text");
    boxes.answerYes = false;
    commands.Clear();
    // The question is a Confirmation box with Yes and No buttons. A No answer leaves the editor
    // text and the status untouched.
    EXPECT_THAT(boxes.shown, OnlyBox(BoxKind::Confirmation, u"Clear all text?", BoxButtons::YesNo));
    EXPECT_EQ(editor.text, u"text");
    EXPECT_TRUE(status.texts.empty());

    boxes.answerYes = true;
    commands.Clear();
    EXPECT_EQ(editor.text, u"");
    EXPECT_EQ(status.texts, std::vector<Text>{u"Editor cleared"});
}

TEST_F(EditingCommandsTest, RewritePromptReplacesTheClipboard) {
    clipboard.text = u"an earlier answer";
    // The prompt replaces the clipboard's earlier text rather than adding to it, and the editor
    // stays empty.
    commands.CopyRewritePrompt();
    EXPECT_EQ(clipboard.text,
              u"Rewrite the above response so all math expressions use LaTeX notation: inline math as "
              u"$...$, and display (block) math as $$...$$. Do not change any other text.");
    EXPECT_EQ(status.texts, std::vector<Text>{u"Rewrite-LaTeX prompt copied to clipboard!"});
    EXPECT_EQ(editor.text, u"");
}

}  // namespace
}  // namespace plumade
