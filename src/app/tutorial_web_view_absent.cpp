// The build without Qt WebEngine: the tutorial player stays empty.
#include "app/tutorial_web_view.h"

namespace plumade {

void PrepareWebEngine() {}

void AddTutorialWebView(QWidget*, const QUrl&) {}

}  // namespace plumade
