#pragma once
// The tutorial player's web view. It lives in a module beside the program,
// loaded only when the view is made, so the program starts without Qt
// WebEngine; builds without Qt WebEngine have no module, and no view. The
// preview's web view lives in the same module.
#include <QString>
#include <QtGlobal>

class QUrl;
class QWidget;

namespace plumade {

inline constexpr const char* kTutorialWebViewModule = "plumade-web-view.so";

// Before the application object is made: as root (as in CI containers)
// Chromium runs without its sandbox, which cannot start then.
void PrepareWebEngine();

// Fills the window with the web view "tutorialView" and starts loading the
// page in the background. The view keeps its browser profile in the folder
// "plumade/tutorial-web-view" under the user's data folder. Nothing watches the
// outcome: a missing module, a page or a web engine that fails does so
// without a word.
void AddTutorialWebView(QWidget* window, const QUrl& page);

// The function `entry` of the web view module, with what Qt WebEngine needs
// made first; null when the module cannot be loaded, and then failure, when
// given, says why.
QFunctionPointer ResolveWebViewEntry(const char* entry, QString* failure = nullptr);

}  // namespace plumade
