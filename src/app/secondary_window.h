#pragma once
// What the About and tutorial windows share: caption, window font, client
// size and a place in the middle of the screen.
#include <QSize>
#include <QString>

class QWidget;

namespace plumade {

void SetUpSecondaryWindow(QWidget* window, const QString& caption, QSize clientSize);

}  // namespace plumade
