// The preview's web view, in the web view module. The page shows an answer,
// which is hostile text: the view reaches no network and no file but its page
// and MathJax's (an interceptor refuses every other request), runs no script
// but MathJax (the page's Content-Security-Policy trusts only the script it
// names, by a nonce, and what that script loads), and never leaves its page
// (a clicked link goes to the system's browser).
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include "app/preview_requests.h"
#include "app/preview_web_view.h"

namespace plumade {

namespace {

// Installed on the profile, so every request the page makes passes through it.
class OnlyLocalFiles : public QWebEngineUrlRequestInterceptor {
public:
    OnlyLocalFiles(QString page, QString mathJaxFolder, QObject* parent)
        : QWebEngineUrlRequestInterceptor(parent), page_(std::move(page)), mathJaxFolder_(std::move(mathJaxFolder)) {}

    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        // block(true) cancels any request that PreviewMayRequest does not allow.
        info.block(!PreviewMayRequest(info.requestUrl(), page_, mathJaxFolder_));
    }

private:
    QString page_;
    QString mathJaxFolder_;
};

// Sends each navigation through DecideNavigation and refuses every new window.
class PreviewPage : public QWebEnginePage {
public:
    PreviewPage(QWebEngineProfile* profile, QUrl page, std::function<void(const QUrl&)> openLink, QObject* parent)
        : QWebEnginePage(profile, parent), page_(std::move(page)), openLink_(std::move(openLink)) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        const PreviewNavigation navigation =
            DecideNavigation(url, type == NavigationTypeLinkClicked, isMainFrame, page_);
        // The view does not load the link either way, and the link is passed on only when a
        // callback was given.
        if (navigation.openInBrowser && openLink_) openLink_(url);
        // Returning false cancels the navigation in the view.
        return navigation.load;
    }
    // Returning nullptr refuses the window that a link or script asked for.
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }

private:
    QUrl page_;
    std::function<void(const QUrl&)> openLink_;
};

// 128 bits from the system generator, base64-encoded for the policy. A fresh nonce for each
// ShowBody means no nonce carries over from one page to the next.
QString Nonce() {
    const quint64 halves[] = {QRandomGenerator::system()->generate64(), QRandomGenerator::system()->generate64()};
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(halves), sizeof halves).toBase64());
}

// The answer's script elements, which could never run, taken out all the
// same: MathJax reads one typed as its configuration and, refused the eval,
// would give up drawing the page's math.
QString WithoutScripts(const QString& body) {
    // The lazy match with dot-matches-all ends each element at its first closing tag, even across
    // lines. The case-insensitive option also matches <SCRIPT>.
    static const QRegularExpression script(QStringLiteral("<script\\b[^>]*>.*?</script\\s*>"),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    // body is const, so the removal works on a copy.
    return QString(body).remove(script);
}

class WebPreviewView : public PreviewView {
public:
    // Members are built in declaration order, so folder_ exists before pageFile_ takes a path
    // inside it.
    WebPreviewView(QWidget* parent, const PreviewViewSetup& setup)
        : PreviewView(parent),
          view_(new QWebEngineView(this)),
          pageFile_(folder_.filePath(QStringLiteral("preview.html"))),
          mathJaxFolder_(setup.mathJaxFolder) {
        view_->setObjectName(QStringLiteral("previewView"));
        // With no context menu, the user gets none of the view's built-in menu actions.
        view_->setContextMenuPolicy(Qt::NoContextMenu);
        // No name: a profile that keeps nothing on disk. The page owns it, so
        // it goes only after the page, as Qt WebEngine requires.
        auto* profile = new QWebEngineProfile;
        // Parented to the profile, the interceptor lives exactly as long as the profile.
        profile->setUrlRequestInterceptor(new OnlyLocalFiles(pageFile_, mathJaxFolder_, profile));
        auto* page = new PreviewPage(profile, QUrl::fromLocalFile(pageFile_), setup.openLink, view_);
        profile->setParent(page);
        QWebEngineSettings* settings = page->settings();
        // Scripts cannot open windows, local content cannot reach remote addresses, plugins are
        // off, failed loads show no error page, and dropping onto the view does not navigate.
        settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
        view_->setPage(page);
        // Each finished load reapplies heading_, so a heading asked for before the page loaded, or
        // kept from the page before, is honoured.
        connect(view_, &QWebEngineView::loadFinished, this, [this] { applyScroll(); });
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view_);
    }

    void ShowBody(const QString& body) override {
        const QString nonce = Nonce();
        // Only the script carrying this nonce runs, along with what it loads ('strict-dynamic').
        // Fonts may come from file: URLs.
        showPage(QStringLiteral("script-src 'nonce-%1' 'strict-dynamic'; font-src file:").arg(nonce),
                 QStringLiteral("<script nonce=\"%1\" src=\"%2?config=TeX-AMS_CHTML,Safe\"></script>")
                     .arg(nonce, QUrl::fromLocalFile(mathJaxFolder_ + QStringLiteral("/MathJax.js")).toString()),
                 WithoutScripts(body));
    }

    void ShowMessage(const QString& message) override {
        // The message is escaped and there is no script, so the empty policy becomes script-src
        // 'none' in showPage.
        showPage(QString(), QString(), QStringLiteral("<p class=\"message\">%1</p>").arg(message.toHtmlEscaped()));
    }

    void ScrollToHeading(int index) override {
        // heading_ is kept so that every later page also scrolls there when it finishes loading.
        heading_ = index;
        applyScroll();
    }

private:
    void showPage(const QString& scriptPolicy, const QString& script, const QString& body) {
        // The palette is read on each call, so a palette change shows from the next page on.
        const QPalette colours = palette();
        // %1 is the script policy, %2 to %7 are palette colours, %8 is the script element and %9
        // is the body. The policy otherwise allows inline styles, data: images, no base URL and no
        // form targets.
        const QString page =
            QStringLiteral(
                "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; %1; "
                "style-src 'unsafe-inline' file:; img-src data:; base-uri 'none'; form-action 'none'\">"
                "<style>body{background:%2;color:%3;font-family:sans-serif;font-size:11pt;line-height:1.45;"
                "margin:12px 18px;overflow-wrap:break-word}a{color:%4}pre,code{background:%5}pre{padding:6px;"
                "overflow-x:auto}table{border-collapse:collapse}th,td{border:1px solid %6;padding:2px 8px}"
                ".message{color:%7;white-space:pre-wrap}</style>%8</head><body>%9</body></html>")
                .arg(scriptPolicy.isEmpty() ? QStringLiteral("script-src 'none'") : scriptPolicy,
                     colours.color(QPalette::Base).name(), colours.color(QPalette::Text).name(),
                     colours.color(QPalette::Link).name(), colours.color(QPalette::AlternateBase).name(),
                     colours.color(QPalette::Mid).name(), colours.color(QPalette::PlaceholderText).name(), script,
                     body);
        QFile file(pageFile_);
        // When the file cannot be written, nothing loads and the view keeps its previous page.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
        file.write(page.toUtf8());
        file.close();
        // The page file's URL is the one that PreviewPage compares against and that
        // PreviewMayRequest allows.
        view_->load(QUrl::fromLocalFile(pageFile_));
    }

    void applyScroll() {
        // Runs in the application's own script world, apart from the page's scripts. The index is
        // clamped to the last heading, so an index of 7 with three headings scrolls to the third.
        // A negative index, or a page with no headings, scrolls to the top.
        view_->page()->runJavaScript(
            QStringLiteral("(function (i) { var h = document.querySelectorAll('h1, h2, h3, h4, h5, h6');"
                           " if (i < 0 || h.length === 0) { window.scrollTo(0, 0); return; }"
                           " h[Math.min(i, h.length - 1)].scrollIntoView(); })(%1)")
                .arg(heading_),
            QWebEngineScript::ApplicationWorld);
    }

    // The temporary folder and the page file in it are removed together with the view.
    QTemporaryDir folder_;
    QWebEngineView* view_;
    QString pageFile_;
    QString mathJaxFolder_;
    // -1 means the top of the page.
    int heading_ = -1;
};

}  // namespace

}  // namespace plumade

// The C entry point that MakePreviewView looks up by name. The view it returns is a child of
// parent, which owns it.
extern "C" Q_DECL_EXPORT plumade::PreviewView* PlumadeMakePreviewView(QWidget* parent,
                                                                       const plumade::PreviewViewSetup& setup) {
    return new plumade::WebPreviewView(parent, setup);
}
