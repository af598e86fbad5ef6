#include "app/secondary_window.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace plumade {

void SetUpSecondaryWindow(QWidget* window, const QString& caption, QSize clientSize) {
    window->setWindowTitle(caption);
    // Segoe UI where it is installed; elsewhere the system's own font reads better.
    if (QFontDatabase::families().contains(QStringLiteral("Segoe UI")))
        window->setFont(QFont(QStringLiteral("Segoe UI"), 9));
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        window->resize(clientSize);
        return;
    }
    window->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, clientSize, screen->availableGeometry()));
}

}  // namespace plumade
