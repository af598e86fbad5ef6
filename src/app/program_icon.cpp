/*
 * Gives a window lacking an icon the program's icon from resources.
 */
#include "app/program_icon.h"

#include <QIcon>
#include <QWidget>

namespace plumade {

void GiveProgramIcon(QWidget* window) {
    if (window->windowIcon().isNull()) window->setWindowIcon(QIcon(QString::fromLatin1(kProgramIconPath)));
}

}  // namespace plumade
