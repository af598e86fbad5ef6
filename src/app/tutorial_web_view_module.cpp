// The tutorial web view, built as a module of its own that the program loads
// once its window is on the screen: linked into the program, Qt WebEngine
// alone would take longer to load than the whole main window.
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace plumade {

namespace {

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

}  // namespace plumade

extern "C" Q_DECL_EXPORT void PlumadeAddTutorialWebView(QWidget* window, const QUrl& page) {
    using namespace plumade;
    auto* view = new QWebEngineView(window);
    view->setObjectName(QStringLiteral("tutorialView"));
    view->setPage(MakePage(view));
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    view->load(page);
}
