#include "app/export_file_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace plumade {
namespace {

// Plays the user: looks at the open dialog, then does what the test asks.
void WhenTheDialogOpens(const std::function<void(QFileDialog*)>& user) {
    QTimer::singleShot(0, [user] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        user(dialog);
    });
}

void ChooseEntry(QFileDialog* dialog, int index) {
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    types->setCurrentIndex(index);
    emit types->textActivated(types->currentText());
}

// The proposed name taken with the Word entry, or a bare name typed with the
// HTML or PDF entry chosen: each gets its entry's extension.
TEST(ExportFileDialogTest, OffersWordHtmlAndPdfAndAChosenNameGetsItsEntrysExtension) {
    const struct {
        int entry;          // counted from 0, as the dialog's list counts
        const char* typed;  // nothing: the proposed name as it stands
        const char* chosen;
    } cases[] = {
        {0, nullptr, "Plumade by Velmora_2025-03-07_091505.docx"},
        {1, "page", "page.html"},
        {2, "page", "page.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        QTemporaryDir folder;
        WhenTheDialogOpens([&](QFileDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Export File"));
            EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
            EXPECT_EQ(dialog->nameFilters(),
                      QStringList({QStringLiteral("Word Document (*.docx)"), QStringLiteral("HTML Document (*.html)"),
                                   QStringLiteral("PDF Document (*.pdf)")}));
            EXPECT_EQ(dialog->selectedNameFilter(), QStringLiteral("Word Document (*.docx)"));
            EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("docx"));
            EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
            dialog->setDirectory(folder.path());
            ChooseEntry(dialog, c.entry);
            if (c.typed != nullptr) dialog->selectFile(QString::fromLatin1(c.typed));
            static_cast<QDialog*>(dialog)->accept();  // as the Save button does
        });
        const auto chosen = ChooseExportFile(nullptr, u"Plumade by Velmora_2025-03-07_091505");
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(chosen->path, folder.path().toStdString() + "/" + c.chosen);
        EXPECT_EQ(chosen->filterEntry, c.entry + 1);
    }
}

TEST(ExportFileDialogTest, CancelGivesNothing) {
    WhenTheDialogOpens([](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(ChooseExportFile(nullptr, u"proposed").has_value());
}

}  // namespace
}  // namespace plumade
