/*
 * Builds the tutorial window: sets it up as a secondary window, then hands it and the page address
 * to the web view loader.
 */
#include "app/tutorial_player.h"

#include <plumade/maker_details.h>

#include "app/secondary_window.h"
#include "app/tutorial_web_view.h"

namespace plumade {

QUrl TutorialPageAddress() {
    // Joined as text, not resolved as a URL.
    return QUrl(QString::fromUtf8(maker::kWebsiteUrl) + QStringLiteral("youtube.html"));
}

TutorialWindow::TutorialWindow(const QUrl& page) {
    SetUpSecondaryWindow(this, QStringLiteral("Tutorial Player"), QSize(984, 601));
    loadTutorialPage(page);
}

void TutorialWindow::loadTutorialPage(const QUrl& page) { AddTutorialWebView(this, page); }

}  // namespace plumade
