#include "app/tutorial_web_view.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QUrl>

#include "app/program_module.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

// Qt GUI's own setter for the context that Qt WebEngine shares; exported,
// though not in Qt's public headers.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace plumade {

namespace {

// Qt WebEngine draws with a context shared with the application's, which Qt
// makes as the application starts when asked to beforehand. Made here, when
// the view is, the start of the program does not wait for it.
void ProvideSharedContext() {
    if (QOpenGLContext::globalShareContext()) return;
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->create();
    qt_gl_set_global_share_context(context);
}

bool RunsAsRoot() {
#ifdef Q_OS_UNIX
    return geteuid() == 0;
#else
    return false;
#endif
}

}  // namespace

void PrepareWebEngine() {
    // Chromium refuses to start its sandbox as root and ends the whole
    // process instead.
    if (RunsAsRoot()) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

QFunctionPointer ResolveWebViewEntry(const char* entry, QString* failure) {
    const QFunctionPointer function = ResolveModuleEntry(ProgramModulePath(kTutorialWebViewModule), entry, failure);
    if (function) ProvideSharedContext();
    return function;
}

void AddTutorialWebView(QWidget* window, const QUrl& page) {
    using AddView = void (*)(QWidget*, const QUrl&);
    if (const auto add = reinterpret_cast<AddView>(ResolveWebViewEntry("PlumadeAddTutorialWebView"))) add(window, page);
}

}  // namespace plumade
