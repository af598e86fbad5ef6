#pragma once
// What a control tells the keyboard and a screen reader: its caption with a
// mnemonic ("&Paste Replace": Alt+P), an accessible name and description, and
// a tool tip that names its shortcut.
#include <QKeySequence>
#include <QString>

class QAbstractButton;
class QWidget;

namespace plumade {

// The caption as read out: "&Paste Replace" gives "Paste Replace".
QString PlainCaption(const QString& mnemonicCaption);

// Sets the accessible name and description and the tool tip: the name, and
// the shortcut in brackets when there is one.
void DescribeControl(QWidget* control, const QString& name, const QString& description,
                     const QKeySequence& shortcut = {});

// The shortcut clicks the button wherever the focus is in its window.
void AddClickShortcut(QAbstractButton* button, const QKeySequence& shortcut);

}  // namespace plumade
