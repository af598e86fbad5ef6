// An output format and a new clean-up step, each given as one row of its
// table, reach everything that reads the table.
#include <QCheckBox>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/export_file_dialog.h"
#include "app/ribbon.h"
#include "cleanup/cleanup_chain.h"
#include "export/convert_options.h"
#include "export/converter_command.h"
#include "export/converter_messages.h"
#include "export/output_formats.h"
#include <plumade/companion_files.h>
#include "save_dialog_user.h"
#include "cleanup_steps.h"

namespace plumade {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// OpenDocument came as one row of the table, and nothing else: it reaches
// everything the other formats reach.
TEST(TableRowsTest, TheOpenDocumentRowReachesTheCommandLinePlumadeConvertTheMessagesAndTheDialog) {
    // FindOutputFormat returns a pointer into the table itself. Comparing it with the address of
    // the last row checks that .odt is the table's final entry, and not a copy.
    const OutputFormats& formats = AllOutputFormats();
    const OutputFormat* openDocument = FindOutputFormat(".odt");
    ASSERT_NE(openDocument, nullptr);
    EXPECT_EQ(openDocument, &formats.back());

    // Fixed paths let the expected arguments be spelled out exactly. The companion folder "/prog"
    // is where the reference document and the two Lua filters are looked up.
    ConverterInputs inputs;
    inputs.markdownPath = "/e/in.md";
    inputs.outputPath = "/e/out.odt";
    inputs.companionFolder = "/prog";
    // The row's route alone decides the arguments. They are the input, "-o" with the output, the
    // reference document, "--standalone", the reader, two filters, and a runtime memory limit
    // between "+RTS" and "-RTS". Only the "-M" start of that limit is checked.
    const ConverterCommand command = BuildConverterCommand(openDocument->route, inputs);
    EXPECT_THAT(command.arguments,
                ElementsAre("/e/in.md", "-o", "/e/out.odt", "--reference-doc=/prog/reference.odt", "--standalone", "-f",
                            kMarkdownReader, "--lua-filter=/prog/reading.lua", "--lua-filter=/prog/chemistry.lua",
                            "+RTS", StartsWith("-M"), "-RTS"));
    // The sealed converter is shown the reference document.
    EXPECT_THAT(command.inputs, Contains("/prog/reference.odt"));
    // The reference document the command names must also be among the companion files.
    EXPECT_THAT(kConverterCompanionFiles, Contains("reference.odt"));

    // With no --to, the format comes from the output name's extension: "a.odt" gives ".odt".
    const ParsedConvertOptions byName = ParseConvertOptions({"a.md", "-o", "a.odt"});
    EXPECT_EQ(byName.error, "");
    EXPECT_EQ(byName.options.format, ".odt");
    // An output of "-" has no extension, so "--to odt" has to supply the format.
    EXPECT_EQ(ParseConvertOptions({"-o", "-", "--to", "odt"}).options.format, ".odt");
    // The error lists the extensions in table order, so .odt comes last.
    EXPECT_EQ(ParseConvertOptions({"a.md", "-o", "a.txt"}).error,
              "unsupported format of a.txt: name it .docx, .html, .pdf or .odt");
    // The usage text is built from the same table. The --to line, the extension list and the
    // web-image sentence must each name odt.
    const std::string help = ConvertUsage();
    EXPECT_THAT(help, HasSubstr("  -t, --to FORMAT         docx | html | pdf | odt\n"));
    EXPECT_THAT(help, HasSubstr("its extension (.docx, .html, .pdf, .odt) picks"));
    EXPECT_THAT(help, HasSubstr("let .docx, .pdf and .odt fetch web images"));

    EXPECT_EQ(ExportFailureMessage(ExportFailure(ExportFailureKind::UnsupportedFormat)),
              "Unsupported file format.\nSave the document with the extension .docx, .html, .pdf or .odt.");

    // Filter entries here count from 1, so entry 4 is the fourth filter, OpenDocument, and the
    // bare path gains ".odt".
    EXPECT_EQ(CompleteExtension("/home/u/report", 4), "/home/u/report.odt");
    QTemporaryDir folder;
    // This check is queued ahead of SaveBareName's, so the filter list is looked at before the
    // dialog is accepted.
    WhenTheDialogOpens([](QFileDialog* dialog) {
        EXPECT_EQ(dialog->nameFilters().last(), QStringLiteral("OpenDocument Text (*.odt)"));
    });
    // Combo index 3, counted from 0, is the fourth entry. It comes back below as filterEntry 4.
    SaveBareName(folder.path(), 3, QStringLiteral("page"));
    const std::optional<ChosenExportFile> chosen = ChooseExportFile(nullptr, u"proposed");
    ASSERT_TRUE(chosen.has_value());
    // The bare name "page" gained ".odt" from the chosen entry.
    EXPECT_EQ(chosen->path, folder.path().toStdString() + "/page.odt");
    EXPECT_EQ(chosen->filterEntry, 4);
}

// Ends every line in "!", before the last step as a new step would go.
CleanUpSteps WithShouting() {
    // The new row is inserted before the last step, not appended. Its fields are the name, the
    // function run on the document, nullptr, the ribbon label with its "&" mnemonic, the
    // accessible description, and the usage help.
    CleanUpSteps steps = AllCleanUpSteps();
    steps.insert(steps.end() - 1, {"shout",
                                   [](Document& document, int) {
                                       for (DocumentLine& line : document.lines) {
                                           // Each line's text is replaced by what
                                           // document.written.Keep returns for the old text plus
                                           // "!".
                                           line.text = document.written.Keep(Text(line.text) + u"!");
                                       }
                                   },
                                   nullptr,
                                   "S&hout", "When ticked, every line ends in an exclamation mark",
                                   "end every line in \"!\""});
    return steps;
}

TEST(TableRowsTest, AStepsRowReachesTheChainPlumadeConvertAndTheRibbon) {
    const CleanUpSteps steps = WithShouting();
    // Choice 1 turns the step on, so the one line "Hello" becomes "Hello!". With no choices the
    // step stays off.
    EXPECT_EQ(RunCleanUpChain(u"Hello", {{"shout", 1}}, steps), u"Hello!");
    EXPECT_EQ(RunCleanUpChain(u"Hello", {}, steps), u"Hello");

    // "--shout" is accepted only because the extended table is passed in. With the default table
    // the same arguments fail with "unknown option --shout".
    const ParsedConvertOptions parsed =
        ParseConvertOptions({"--shout", "--emit-markdown", "-"}, AllOutputFormats(), steps);
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.cleanUp.Choice("shout"), 1);
    EXPECT_EQ(ParseConvertOptions({"--shout", "--emit-markdown", "-"}).error, "unknown option --shout");
    // Usage follows table order, so the shout line comes straight after the line of the step that
    // precedes it in the table.
    EXPECT_THAT(ConvertUsage(AllOutputFormats(), steps),
                HasSubstr("  --remove-heading-emojis remove emoji from headings\n"
                          "  --shout                 end every line in \"!\"\n"));

    // The ribbon makes one checkbox per step, named after the step with "Check" added. Ticking it
    // moves the step's choice from 0 to 1.
    Ribbon ribbon(nullptr, steps);
    auto* box = ribbon.findChild<QCheckBox*>(QStringLiteral("shoutCheck"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("S&hout"));
    EXPECT_EQ(box->accessibleDescription(), QStringLiteral("When ticked, every line ends in an exclamation mark"));
    EXPECT_TRUE(ribbon.ControlsInReadingOrder().contains(box));
    EXPECT_EQ(ribbon.cleanUpOptions->Options().Choice("shout"), 0);
    box->setChecked(true);
    EXPECT_EQ(ribbon.cleanUpOptions->Options().Choice("shout"), 1);
}

}  // namespace
}  // namespace plumade
