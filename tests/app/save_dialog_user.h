#pragma once
// Plays the user of the export's save dialog once it is open.
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QTimer>
#include <functional>

#include <gtest/gtest.h>

namespace plumade {

// Looks at the open dialog, then does what the test asks.
inline void WhenTheDialogOpens(const std::function<void(QFileDialog*)>& user) {
    QTimer::singleShot(0, [user] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        user(dialog);
    });
}

// Picks the file-type entry (from 0) as a click in its list does.
inline void ChooseEntry(QFileDialog* dialog, int index) {
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    types->setCurrentIndex(index);
    emit types->textActivated(types->currentText());
}

// Types a bare name with the entry (from 0) selected and saves; the dialog opens in the folder.
inline void SaveBareName(const QString& folder, int entry, const QString& name) {
    WhenTheDialogOpens([=](QFileDialog* dialog) {
        dialog->setDirectory(folder);
        ChooseEntry(dialog, entry);
        dialog->selectFile(name);
        static_cast<QDialog*>(dialog)->accept();  // as the Save button does
    });
}

}  // namespace plumade
