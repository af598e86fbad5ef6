#pragma once
// The preview's web view. Like the tutorial player's, it lives in the web
// view module, loaded only when the preview is first shown, so the program
// starts without Qt WebEngine.
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>

namespace plumade {

// Debian's MathJax, whose files are the only ones the preview loads besides its page.
inline constexpr const char* kMathJaxFolder = "/usr/share/javascript/mathjax";

// What the program asks of the view; the module makes it.
class PreviewView : public QWidget {
public:
    using QWidget::QWidget;
    // Shows the converter's page body, its math drawn by MathJax, in the
    // colours of the view's palette.
    virtual void ShowBody(const QString& body) = 0;
    // Shows a message in place of the document.
    virtual void ShowMessage(const QString& message) = 0;
    // Brings the heading of this index (in the document's order) to the top;
    // a negative index brings the top. Kept for the pages shown later.
    virtual void ScrollToHeading(int index) = 0;
};

struct PreviewViewSetup {
    QString mathJaxFolder = QString::fromLatin1(kMathJaxFolder);
    // Called for a link the user clicks: the view itself never leaves its page.
    std::function<void(const QUrl&)> openLink;
};

// The view "previewView" inside a PreviewView made for parent; null when
// the module cannot be loaded, and then failure says why.
PreviewView* MakePreviewView(QWidget* parent, const PreviewViewSetup& setup, QString* failure);

}  // namespace plumade
