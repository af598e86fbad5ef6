#include "app/tutorial_web_view.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace plumade {

namespace {

bool RunsAsRoot() {
#ifdef Q_OS_UNIX
    return geteuid() == 0;
#else
    return false;
#endif
}

// The user's local data folder: %LOCALAPPDATA% on Windows, $XDG_DATA_HOME or
// ~/.local/share elsewhere.
QString ProfileFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Plumade.WebView2");
}

// The page owns its profile, so the profile goes only after the page, as Qt
// WebEngine requires. Cache and storage share the one profile folder.
QWebEnginePage* MakePage(QObject* owner) {
    const QString folder = ProfileFolder();
    auto* profile = new QWebEngineProfile(QStringLiteral("Plumade"));
    profile->setPersistentStoragePath(folder);
    profile->setCachePath(QDir(folder).filePath(QStringLiteral("Cache")));
    auto* page = new QWebEnginePage(profile, owner);
    profile->setParent(page);
    return page;
}

}  // namespace

void PrepareWebEngine() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Chromium refuses to start its sandbox as root (as in CI containers) and
    // ends the whole process instead.
    if (RunsAsRoot()) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

void AddTutorialWebView(QWidget* window, const QUrl& page) {
    auto* view = new QWebEngineView(window);
    view->setObjectName(QStringLiteral("EdgeBrowser1"));
    view->setPage(MakePage(view));
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    view->load(page);
}

}  // namespace plumade
