/*
 * Gives a control what the keyboard and assistive tools read: a caption stripped of its mnemonic
 * marks, accessible texts with a tool tip, and a shortcut that clicks a button from anywhere in
 * its window.
 */
#include "app/control_help.h"

#include <QAbstractButton>
#include <QShortcut>

namespace plumade {

QString PlainCaption(const QString& mnemonicCaption) {
    QString plain;
    for (qsizetype i = 0; i < mnemonicCaption.size(); ++i) {
        // "&&" stands for one "&"; a single one marks the mnemonic letter.
        if (mnemonicCaption[i] == u'&' && ++i == mnemonicCaption.size()) break;
        plain += mnemonicCaption[i];
    }
    return plain;
}

void DescribeControl(QWidget* control, const QString& name, const QString& description,
                     const QKeySequence& shortcut) {
    control->setAccessibleName(name);
    control->setAccessibleDescription(description);
    // NativeText writes the shortcut the way the platform writes it.
    control->setToolTip(shortcut.isEmpty()
                            ? name
                            : QStringLiteral("%1 (%2)").arg(name, shortcut.toString(QKeySequence::NativeText)));
}

void AddClickShortcut(QAbstractButton* button, const QKeySequence& shortcut) {
    // Parented to the button, so the shortcut goes away with it; WindowShortcut makes it fire
    // while any widget of the window has the focus.
    auto* key = new QShortcut(shortcut, button);
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, button, &QAbstractButton::click);
}

}  // namespace plumade
