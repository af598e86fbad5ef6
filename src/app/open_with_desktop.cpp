#include <QDesktopServices>
#include <QDir>
#include <QUrl>

#include "app/window_ports.h"

namespace plumade {

void OpenWithDesktop(const std::string& target) {
    QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromStdString(target), QDir::currentPath(),
                                                  QUrl::AssumeLocalFile));
}

}  // namespace plumade
