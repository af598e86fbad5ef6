#pragma once
// Which requests the preview's page may make, and where its view may go. The
// page shows an answer, which is hostile text: it reaches no network and no
// file but the page itself and MathJax's files, and the view never leaves it.
#include <QString>
#include <QUrl>

namespace plumade {

// True for the page file itself and for a file inside the MathJax folder
// (its subfolders included), after "." and ".." are resolved; false for
// every other file, a folder beside MathJax's that shares its name's start,
// and every address that is not a local file.
bool PreviewMayRequest(const QUrl& url, const QString& pageFile, const QString& mathJaxFolder);

// What the view does when asked to go to url: it loads only its own page in
// its main frame (a fragment of it included); a clicked link to anywhere else
// stays unloaded and, for a web or mail address, opens in the system's browser.
struct PreviewNavigation {
    bool load = false;
    bool openInBrowser = false;
};
PreviewNavigation DecideNavigation(const QUrl& url, bool linkClicked, bool mainFrame, const QUrl& page);

}  // namespace plumade
