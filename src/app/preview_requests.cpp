/*
 * Makes the preview's URL decisions without any web view. PreviewMayRequest is applied to every
 * request the page makes, and DecideNavigation to every navigation.
 */
#include "app/preview_requests.h"

#include <QDir>

namespace plumade {

bool PreviewMayRequest(const QUrl& url, const QString& pageFile, const QString& mathJaxFolder) {
    if (!url.isLocalFile()) return false;
    // cleanPath resolves ".." before the comparison, so "/usr/share/javascript/mathjax/../x"
    // becomes "/usr/share/javascript/x" and fails the prefix test.
    const QString path = QDir::cleanPath(url.toLocalFile());
    // The separator keeps a sibling such as "mathjax-evil" out.
    return path == QDir::cleanPath(pageFile) || path.startsWith(QDir::cleanPath(mathJaxFolder) + QLatin1Char('/'));
}

PreviewNavigation DecideNavigation(const QUrl& url, bool linkClicked, bool mainFrame, const QUrl& page) {
    // The fragment is removed first, so a jump to an anchor on the page still loads, but only in
    // the main frame.
    if (mainFrame && url.adjusted(QUrl::RemoveFragment) == page) return {true, false};
    const QString scheme = url.scheme();
    const bool webAddress = scheme == QLatin1String("https") || scheme == QLatin1String("http") ||
                            scheme == QLatin1String("mailto");
    // Nothing else loads. Only a clicked http, https or mailto link is handed to the browser, so
    // navigation by script or in a subframe goes nowhere.
    return {false, linkClicked && webAddress};
}

}  // namespace plumade
