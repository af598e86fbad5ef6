#include "app/editing_commands.h"

#include <gtest/gtest.h>

#include "fake_ui.h"

namespace plumade {
namespace {

class EditingCommandsTest : public ::testing::Test {
protected:
    // A Paste Replace of the given text, with the record of it cleared.
    void PasteReplaced(const Text& text) {
        ui.clipboardHasText = true;
        ui.clipboard = text;
        commands.PasteReplace();
        ui.statusTexts.clear();
        ui.calls.clear();
    }

    FakeUi ui;
    EditingCommands commands{ui, ui, ui, ui};
};

TEST_F(EditingCommandsTest, PasteReplaceKeepsTheClipboardTextExactly) {
    for (const Text& pasted : {Text(u"# Title\nline one\rline two\r\n"), Text(u"")}) {
        ui.clipboardHasText = true;
        ui.clipboard = pasted;
        commands.PasteReplace();
        EXPECT_EQ(commands.RawText(), pasted);
        EXPECT_EQ(ui.editorText, pasted);
        EXPECT_EQ(ui.statusTexts.back(), u"Content pasted to editor.");
    }
}

TEST_F(EditingCommandsTest, PasteReplaceWithoutTextOnTheClipboardChangesNothing) {
    PasteReplaced(u"kept");
    ui.clipboardHasText = false;
    commands.PasteReplace();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].kind, BoxKind::Plain);
    EXPECT_EQ(ui.boxes[0].text, u"No compatible text found in clipboard.");
    EXPECT_EQ(ui.boxes[0].buttons, BoxButtons::Ok);
    EXPECT_EQ(commands.RawText(), u"kept");
    EXPECT_EQ(ui.editorText, u"kept");
    EXPECT_TRUE(ui.statusTexts.empty());
}

// Once the editor no longer shows what was pasted, the export must read the editor.
TEST_F(EditingCommandsTest, EveryChangeOfTheEditorDropsThePastedText) {
    struct Case {
        const char* name;
        void (*change)(EditingCommands&, FakeUi&);
    };
    const Case cases[] = {
        {"typing", [](EditingCommands& c, FakeUi&) { c.EditorEdited(); }},
        {"paste insert", [](EditingCommands& c, FakeUi&) { c.PasteInsert(); }},
        {"cut", [](EditingCommands& c, FakeUi& u) { u.selectionLength = 3; c.Cut(); }},
        {"undo", [](EditingCommands& c, FakeUi& u) { u.canUndo = true; c.Undo(); }},
        {"clear", [](EditingCommands& c, FakeUi& u) { u.answerYes = true; c.Clear(); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        PasteReplaced(u"pasted");
        each.change(commands, ui);
        EXPECT_EQ(commands.RawText(), u"");
    }
}

TEST_F(EditingCommandsTest, CommandsThatLeaveTheEditorAloneKeepThePastedText) {
    PasteReplaced(u"pasted");
    ui.selectionLength = 2;
    commands.Copy();
    commands.SelectAll();
    commands.CopyRewritePrompt();
    ui.canUndo = false;
    commands.Undo();
    ui.answerYes = false;
    commands.Clear();
    EXPECT_EQ(commands.RawText(), u"pasted");
}

TEST_F(EditingCommandsTest, PasteInsertLetsTheEditorPasteEvenWithoutClipboardText) {
    ui.clipboardHasText = false;
    commands.PasteInsert();
    EXPECT_EQ(ui.calls, std::vector<std::string>{"PasteAtCursor"});
    EXPECT_EQ(ui.statusTexts, std::vector<Text>{u"Pasted at cursor"});
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(EditingCommandsTest, CutAndCopyWithoutSelectionOnlyExplain) {
    struct Case {
        void (EditingCommands::*command)();
        Text message;
    };
    for (const Case& each : {Case{&EditingCommands::Cut, u"Please select text to cut."},
                             Case{&EditingCommands::Copy, u"Please select text to copy."}}) {
        FakeUi fresh;
        EditingCommands onFresh(fresh, fresh, fresh, fresh);
        (onFresh.*each.command)();
        ASSERT_EQ(fresh.boxes.size(), 1u);
        EXPECT_EQ(fresh.boxes[0].kind, BoxKind::Plain);
        EXPECT_EQ(fresh.boxes[0].text, each.message);
        EXPECT_EQ(fresh.calls, std::vector<std::string>{"MessageBox"});
        EXPECT_TRUE(fresh.statusTexts.empty());
    }
}

TEST_F(EditingCommandsTest, CutAndCopyWithSelectionUseTheEditor) {
    ui.selectionLength = 5;
    commands.Cut();
    commands.Copy();
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"Cut", "Copy"}));
    EXPECT_EQ(ui.statusTexts,
              (std::vector<Text>{u"Selected text cut to clipboard.", u"Selected text copied to clipboard."}));
}

TEST_F(EditingCommandsTest, SelectAllAndUndo) {
    commands.SelectAll();
    ui.canUndo = false;
    commands.Undo();
    EXPECT_EQ(ui.calls, std::vector<std::string>{"SelectAll"});
    EXPECT_EQ(ui.statusTexts, std::vector<Text>{u"All text selected"});

    ui.canUndo = true;
    commands.Undo();
    EXPECT_EQ(ui.calls.back(), "Undo");
    EXPECT_EQ(ui.statusTexts.back(), u"Undo");
}

TEST_F(EditingCommandsTest, ClearAsksFirst) {
    PasteReplaced(u"text");
    ui.answerYes = false;
    commands.Clear();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].kind, BoxKind::Confirmation);
    EXPECT_EQ(ui.boxes[0].text, u"Clear all text?");
    EXPECT_EQ(ui.boxes[0].buttons, BoxButtons::YesNo);
    EXPECT_EQ(ui.editorText, u"text");
    EXPECT_TRUE(ui.statusTexts.empty());

    ui.answerYes = true;
    commands.Clear();
    EXPECT_EQ(ui.editorText, u"");
    EXPECT_EQ(ui.statusTexts, std::vector<Text>{u"Editor cleared"});
}

TEST_F(EditingCommandsTest, RewritePromptReplacesTheClipboard) {
    ui.clipboard = u"an earlier answer";
    commands.CopyRewritePrompt();
    EXPECT_EQ(ui.clipboard,
              u"Rewrite the above response so all math expressions use LaTeX notation: inline math as "
              u"$...$, and display (block) math as $$...$$. Do not change any other text.");
    EXPECT_EQ(ui.statusTexts, std::vector<Text>{u"Rewrite-LaTeX prompt copied to clipboard!"});
    EXPECT_EQ(ui.editorText, u"");
}

}  // namespace
}  // namespace plumade
