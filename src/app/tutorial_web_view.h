#pragma once
// The tutorial player's web view. Builds without Qt WebEngine have none, and
// both calls do nothing there.
class QUrl;
class QWidget;

namespace plumade {

// Before the application object is made: Qt WebEngine shares OpenGL contexts,
// and as root Chromium runs without its sandbox, which cannot start then.
void PrepareWebEngine();

// Fills the window with the web view "EdgeBrowser1" and starts loading the
// page in the background. The view keeps its browser profile in the folder
// "Plumade.WebView2" under the user's local data folder. Nothing watches the
// outcome: a page or a web engine that fails does so without a word.
void AddTutorialWebView(QWidget* window, const QUrl& page);

}  // namespace plumade
