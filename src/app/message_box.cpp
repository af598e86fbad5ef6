/*
 * Shows the program's modal message boxes. LookOf turns a BoxKind into an icon and a title,
 * ShowMessageBox adds either Ok or Yes and No, and the box runs under an arrow override cursor
 * that is removed once exec returns. A box returns true only for a Yes/No box answered Yes.
 * ApplicationTitle builds the title that the Plain and Error kinds use from the running program's
 * file name.
 */
#include "app/message_box.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

#include "app/qt_text.h"

namespace plumade {

namespace {

struct BoxLook {
    QMessageBox::Icon icon;
    QString title;
};

// Plain and Error take the application's title. The other kinds have fixed English titles.
BoxLook LookOf(BoxKind kind) {
    const QString appTitle = ApplicationTitle(QCoreApplication::applicationFilePath());
    switch (kind) {
        case BoxKind::Plain:
            return {QMessageBox::NoIcon, appTitle};
        case BoxKind::Information:
            return {QMessageBox::Information, QStringLiteral("Information")};
        case BoxKind::Warning:
            return {QMessageBox::Warning, QStringLiteral("Warning")};
        case BoxKind::Confirmation:
            return {QMessageBox::Question, QStringLiteral("Confirm")};
        case BoxKind::Error:
            return {QMessageBox::Critical, appTitle};
    }
    // Reached only for a value outside the enumerators, which then gets the plain look.
    return {QMessageBox::NoIcon, appTitle};
}

}  // namespace

QString ApplicationTitle(const QString& programFilePath) {
    // section(u'.', 0, 0) keeps the name up to its first dot, so "PLUMADE.bin" gives "PLUMADE". An
    // empty path gives an empty name and an empty title.
    const QString name = QFileInfo(programFilePath).fileName().section(u'.', 0, 0);
    // The first letter is kept as it is and the rest are lowered, so "PLUMADE" gives "Plumade" and
    // "pluMade" gives "plumade".
    return name.left(1) + name.mid(1).toLower();
}

bool ShowMessageBox(QWidget* owner, BoxKind kind, const Text& text, BoxButtons buttons) {
    const BoxLook look = LookOf(kind);
    QMessageBox box(look.icon, look.title, ToQString(text), QMessageBox::NoButton, owner);
    if (buttons == BoxButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Enter presses Yes.
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
    }
    // A box can come up during an export, while the window shows the busy cursor.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int answer = box.exec();
    // Pops the override pushed above, so the busy cursor, if any, comes back.
    QApplication::restoreOverrideCursor();
    // An Ok box always gives false, whatever closed it.
    return buttons == BoxButtons::YesNo && answer == QMessageBox::Yes;
}

}  // namespace plumade
