#pragma once
// The program's modal message boxes.
#include <QString>

#include "app/ports.h"

class QWidget;

namespace plumade {

// The program file's name up to its first dot, every letter after the first
// in lower case: "plumade" gives "Plumade".
QString ApplicationTitle(const QString& programFilePath);

// A modal box over the owner; true only when Yes was pressed.
bool ShowMessageBox(QWidget* owner, BoxKind kind, const Text& text, BoxButtons buttons);

}  // namespace plumade
