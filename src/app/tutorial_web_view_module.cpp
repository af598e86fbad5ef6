// The tutorial web view, built as a module of its own that the program loads
// once its window is on the screen: linked into the program, Qt WebEngine
// alone would take longer to load than the whole main window.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace plumade {

namespace {

// plumade/tutorial-web-view in the user's data folder ($XDG_DATA_HOME, by
// default ~/.local/share), beside what Qt WebEngine keeps in plumade/.
// Earlier versions named it Plumade.WebView2; such a folder moves here once
// (a rename never replaces the folder once it exists), so the page's stored
// data stays. Should the move fail, the view starts with an empty profile, as
// at a first start.
QString ProfileFolder() {
    const QDir data(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    const QString folder = data.filePath(QStringLiteral("plumade/tutorial-web-view"));
    const QString earlier = data.filePath(QStringLiteral("Plumade.WebView2"));
    if (QFileInfo::exists(earlier) && data.mkpath(QStringLiteral("plumade"))) QDir().rename(earlier, folder);
    return folder;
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
