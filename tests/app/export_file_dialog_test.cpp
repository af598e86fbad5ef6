/*
 * Checks ChooseExportFile by answering the real QFileDialog through WhenTheDialogOpens. The checks
 * cover its title, save mode, four filters, Word default and overwrite confirmation, and then the
 * returned path and 1-based filter entry. Also checks the date stamp BuildDefaultExportName makes
 * from a std::tm. Finally checks CompleteExtension, which adds the selected entry's extension only
 * to a name that has none.
 */
#include "app/export_file_dialog.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "save_dialog_user.h"

namespace plumade {
namespace {

// The proposed name taken with the Word entry, or a bare name typed with the
// HTML, PDF or OpenDocument entry chosen: each gets its entry's extension.
TEST(ExportFileDialogTest, OffersWordHtmlPdfAndOpenDocumentAndAChosenNameGetsItsEntrysExtension) {
    const struct {
        // The returned filterEntry is this index plus one.
        int entry;          // counted from 0, as the dialog's list counts
        const char* typed;  // nothing: the proposed name as it stands
        const char* chosen;
    } cases[] = {
        {0, nullptr, "Plumade by Velmora_2025-03-07_091505.docx"},
        {1, "page", "page.html"},
        {2, "page", "page.pdf"},
        {3, "page", "page.odt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        QTemporaryDir folder;
        WhenTheDialogOpens([&](QFileDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Export File"));
            EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
            EXPECT_EQ(dialog->nameFilters(),
                      QStringList({QStringLiteral("Word Document (*.docx)"), QStringLiteral("HTML Document (*.html)"),
                                   QStringLiteral("PDF Document (*.pdf)"), QStringLiteral("OpenDocument Text (*.odt)")}));
            EXPECT_EQ(dialog->selectedNameFilter(), QStringLiteral("Word Document (*.docx)"));
            EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("docx"));
            // The overwrite confirmation must stay on.
            EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
            dialog->setDirectory(folder.path());
            ChooseEntry(dialog, c.entry);
            // With no typed name, the proposed name is accepted, and it gets ".docx" from the Word
            // entry.
            if (c.typed != nullptr) dialog->selectFile(QString::fromLatin1(c.typed));
            static_cast<QDialog*>(dialog)->accept();  // as the Save button does
        });
        const auto chosen = ChooseExportFile(nullptr, u"Plumade by Velmora_2025-03-07_091505");
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(chosen->path, folder.path().toStdString() + "/" + c.chosen);
        // Word comes back as 1, HTML as 2, PDF as 3 and OpenDocument as 4.
        EXPECT_EQ(chosen->filterEntry, c.entry + 1);
    }
}

TEST(ExportFileDialogTest, CancelGivesNothing) {
    WhenTheDialogOpens([](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(ChooseExportFile(nullptr, u"proposed").has_value());
}

// std::tm counts years from 1900 and months from 0: for example, 2025 is stored as 125 and March
// as 2. The fields left unset stay zero.
std::tm LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

// Every field is padded to two digits: 7 March at 9:15:05 gives "2025-03-07_091505".
TEST(BuildDefaultExportNameTest, StampsDateAndTimeWithLeadingZeros) {
    EXPECT_EQ(BuildDefaultExportName(LocalTime(2025, 3, 7, 9, 15, 5)), u"Plumade by Velmora_2025-03-07_091505");
    EXPECT_EQ(BuildDefaultExportName(LocalTime(2025, 12, 31, 23, 59, 59)),
              u"Plumade by Velmora_2025-12-31_235959");
    EXPECT_EQ(BuildDefaultExportName(LocalTime(2026, 1, 1, 0, 0, 0)), u"Plumade by Velmora_2026-01-01_000000");
}

TEST(BuildDefaultExportNameTest, NowHasTheSameShape) {
    const Text name = BuildDefaultExportName();
    // Only the shape is fixed, since the time is the current one.
    ASSERT_EQ(name.size(), Text(u"Plumade by Velmora_2025-03-07_091505").size());
    // The prefix takes 19 characters, so the year fills indexes 19 to 22, the dash is at 23, and
    // the underscore after the day is at 29.
    EXPECT_EQ(name.substr(0, 19), u"Plumade by Velmora_");
    EXPECT_EQ(name.substr(23, 1), u"-");
    EXPECT_EQ(name.substr(29, 1), u"_");
}

TEST(CompleteExtensionTest, OnlyANameWithoutExtensionGetsTheSelectedEntrysOne) {
    struct Case {
        const char* path;
        int entry;
        const char* expected;
    };
    // Any existing extension is kept, even one that is unsupported, that differs from the entry,
    // or that is upper case, while a dot in a folder name does not count. Entries 1 to 4 add docx,
    // html, pdf and odt; 0 and 5 add nothing.
    const Case cases[] = {
        {"/home/u/Plumade by Velmora_2025-03-07_091505", 1, "/home/u/Plumade by Velmora_2025-03-07_091505.docx"},
        {"/home/u/report", 2, "/home/u/report.html"},
        {"/home/u/v1.2/report", 2, "/home/u/v1.2/report.html"},  // a dot in a folder doesn't count
        {"/home/u/report.txt", 1, "/home/u/report.txt"},
        {"/home/u/report.bak", 2, "/home/u/report.bak"},
        {"/home/u/report.pdf", 1, "/home/u/report.pdf"},
        {"/home/u/Report.DOCX", 2, "/home/u/Report.DOCX"},
        {"/home/u/report", 3, "/home/u/report.pdf"},
        {"/home/u/report", 4, "/home/u/report.odt"},
        {"/home/u/report", 5, "/home/u/report"},  // no such entry
        {"/home/u/report", 0, "/home/u/report"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(CompleteExtension(each.path, each.entry), each.expected) << each.path << " entry " << each.entry;
    }
}

}  // namespace
}  // namespace plumade
