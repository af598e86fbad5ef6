#include "app/preview_requests.h"

#include <QDir>

namespace plumade {

bool PreviewMayRequest(const QUrl& url, const QString& pageFile, const QString& mathJaxFolder) {
    if (!url.isLocalFile()) return false;
    const QString path = QDir::cleanPath(url.toLocalFile());
    // The separator keeps a sibling such as "mathjax-evil" out.
    return path == QDir::cleanPath(pageFile) || path.startsWith(QDir::cleanPath(mathJaxFolder) + QLatin1Char('/'));
}

}  // namespace plumade
