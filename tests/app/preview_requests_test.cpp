// What the preview's page may load (the page and MathJax's files, nothing
// else) and where its view may go (nowhere but its page).
#include "app/preview_requests.h"

#include <gtest/gtest.h>

namespace plumade {
namespace {

// Each case pairs a URL with whether the preview may fetch it, given the page's path and MathJax's
// folder as plain paths. The cases expect the page itself (a fragment allowed) and files below the
// folder to pass. The bare folder, a sibling sharing its prefix, dot segments plain or
// percent-encoded, and any non-file scheme or host are refused.
TEST(PreviewRequestsTest, OnlyThePageAndMathJaxsFilesMayLoad) {
    const QString page = QStringLiteral("/tmp/plumade-preview/preview.html");
    const QString mathJax = QStringLiteral("/usr/share/javascript/mathjax");
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"file:///tmp/plumade-preview/preview.html", true},
        {"file:///tmp/plumade-preview/preview.html#heading", true},
        {"file:///usr/share/javascript/mathjax/MathJax.js?config=TeX-AMS_CHTML,Safe", true},
        {"file:///usr/share/javascript/mathjax/jax/output/CommonHTML/fonts/TeX/fontdata.js", true},
        {"file:///etc/passwd", false},
        {"file:///tmp/plumade-preview/other.html", false},
        {"file:///tmp/plumade-preview/", false},
        // A sibling folder whose name starts as MathJax's does.
        {"file:///usr/share/javascript/mathjax-evil/MathJax.js", false},
        {"file:///usr/share/javascript/mathjax", false},
        {"file:///usr/share/javascript/mathjax/../../../../etc/passwd", false},
        {"file:///usr/share/javascript/mathjax/%2e%2e/%2e%2e/secret.js", false},
        {"http://127.0.0.1:9/usr/share/javascript/mathjax/MathJax.js", false},
        {"https://example.com/tmp/plumade-preview/preview.html", false},
        {"data:text/html,<script>alert(1)</script>", false},
        {"qrc:/tmp/plumade-preview/preview.html", false},
    };
    for (const auto& c : cases) {
        // The URL rides along in the failure message, so a failing case names itself.
        EXPECT_EQ(PreviewMayRequest(QUrl(QString::fromUtf8(c.url)), page, mathJax), c.allowed) << c.url;
    }
}

// The cases expect a load only in the main frame and only of the page, fragment or not; even the
// page inside a frame is refused. Only a clicked http, https or mailto link opens in the browser,
// so a clicked local file or javascript URL, or an unclicked move to the web, does nothing.
TEST(PreviewRequestsTest, TheViewLoadsOnlyItsPageAndAClickedWebLinkOpensInTheBrowser) {
    // Unlike the first test, the page is given here as a file URL, not a path.
    const QUrl page = QUrl::fromLocalFile(QStringLiteral("/tmp/plumade-preview/preview.html"));
    const struct {
        const char* url;
        bool linkClicked;
        bool mainFrame;
        bool load;
        bool openInBrowser;
    } cases[] = {
        {"file:///tmp/plumade-preview/preview.html", false, true, true, false},
        {"file:///tmp/plumade-preview/preview.html#worked-example", true, true, true, false},
        {"file:///tmp/plumade-preview/preview.html", false, false, false, false},  // in a frame
        {"https://example.com/", true, true, false, true},
        {"http://127.0.0.1:9/link", true, true, false, true},
        {"mailto:a@example.com", true, true, false, true},
        {"file:///etc/passwd", true, true, false, false},
        {"file:///usr/share/javascript/mathjax/MathJax.js", true, true, false, false},
        {"javascript:alert(1)", true, true, false, false},
        {"https://example.com/", false, true, false, false},  // a refresh or a script: nothing opens
    };
    for (const auto& c : cases) {
        const PreviewNavigation navigation =
            DecideNavigation(QUrl(QString::fromUtf8(c.url)), c.linkClicked, c.mainFrame, page);
        // Both flags are checked, since refused cases differ only in whether the browser opens.
        EXPECT_EQ(navigation.load, c.load) << c.url;
        EXPECT_EQ(navigation.openInBrowser, c.openInBrowser) << c.url;
    }
}

}  // namespace
}  // namespace plumade
