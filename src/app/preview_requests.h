#pragma once
// Which requests the preview's page may make. The page shows an answer, which
// is hostile text: it reaches no network and no file but the page itself and
// MathJax's files.
#include <QString>
#include <QUrl>

namespace plumade {

// True for the page file itself and for a file inside the MathJax folder
// (its subfolders included), after "." and ".." are resolved; false for
// every other file, a folder beside MathJax's that shares its name's start,
// and every address that is not a local file.
bool PreviewMayRequest(const QUrl& url, const QString& pageFile, const QString& mathJaxFolder);

}  // namespace plumade
