/*
 * Builds the modal About dialog: a bold, centred title panel at the top, version and author labels
 * at fixed places, and a read-only, centred, word-wrapped description with the maker's contact
 * lines at the bottom. The constructor sets the window flags and size, builds the layout, then
 * fills in the version read from the program file. ShowAboutWindow makes the dialog on the stack
 * and runs it modally, so it is destroyed when exec returns.
 */
#include "app/about_window.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVBoxLayout>

#include <plumade/maker_details.h>

#include "app/secondary_window.h"
#include "install/program_version.h"

namespace plumade {

namespace {

// Sizes and places in pixels; the two labels are moved to their places by hand and are not in any
// layout.
constexpr QSize kClientSize(448, 349);
constexpr int kPanelHeight = 49;
constexpr int kTitlePointSize = 12;
constexpr QPoint kVersionPlace(8, 72);
constexpr QPoint kAuthorPlace(321, 72);
constexpr int kMemoMargin = 8;
constexpr int kMemoHeight = 249;

// Joined with newlines, so each entry starts a new line and each empty entry makes a blank line
// between paragraphs.
QString Description() {
    const QStringList lines = {
        QStringLiteral("Plumade by Velmora is a lightweight and powerful desktop tool "),
        QStringLiteral("designed to help you quickly convert ChatGPT responses into clean, well-"),
        QStringLiteral("formatted Word, HTML or PDF documents. The app preserves text structure, "),
        QStringLiteral("supports mathematical expressions, cleans messy lists, and offers smart "),
        QStringLiteral("formatting options that make your exported documents look professional "),
        QStringLiteral("with minimal effort."),
        QString(),
        QStringLiteral("Whether you create tutorials, assignments, reports, or technical documents, "),
        QStringLiteral("Plumade streamlines your workflow and saves you time."),
        QString(),
        QStringLiteral("Developed by Velmora"),
        QStringLiteral("YouTube:") + QString::fromUtf8(maker::kChannelUrl),
        QStringLiteral("Contact: ") + QString::fromUtf8(maker::kContactPhone),
    };
    return lines.join(QLatin1Char('\n'));
}

// The window becomes the label's parent and so its owner; the label's size is set later with
// adjustSize, once its text is known.
QLabel* MakeLabel(const char* name, const QString& text, QPoint place, QWidget* window) {
    auto* label = new QLabel(text, window);
    label->setObjectName(QString::fromLatin1(name));
    label->move(place);
    return label;
}

}  // namespace

AboutWindow::AboutWindow(QWidget* owner, const std::string& programPath)
    : QDialog(owner),
      titleBanner_(new QLabel(QStringLiteral("Plumade by Velmora"), this)),
      versionLabel_(MakeLabel("versionLabel", QString(), kVersionPlace, this)),
      authorLabel_(MakeLabel("authorLabel", QStringLiteral("Author: Velmora"), kAuthorPlace, this)),
      descriptionText_(new QPlainTextEdit(this)) {
    // With the customize hint, only the title, the system menu and the close button are shown: the
    // dialog gets no minimize or maximize button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    SetUpSecondaryWindow(this, QStringLiteral("About"), kClientSize);
    buildLayout();
    // The label was made with no text; adjustSize widens it to fit the version, since no layout
    // resizes it.
    versionLabel_->setText(QStringLiteral("Version: ") + QString::fromStdString(ProgramVersion(programPath)));
    versionLabel_->adjustSize();
}

void AboutWindow::buildLayout() {
    titleBanner_->setObjectName(QStringLiteral("titleBanner"));
    titleBanner_->setAlignment(Qt::AlignCenter);
    titleBanner_->setFixedHeight(kPanelHeight);
    QFont title = font();
    title.setPointSize(kTitlePointSize);
    title.setBold(true);
    titleBanner_->setFont(title);
    // Sized to its text for the same reason as the version label.
    authorLabel_->adjustSize();

    descriptionText_->setObjectName(QStringLiteral("descriptionText"));
    descriptionText_->setReadOnly(true);
    descriptionText_->setFixedHeight(kMemoHeight);
    // With the scroll bar always shown, the width the text wraps to stays the same whether or not
    // the description overflows.
    descriptionText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    descriptionText_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Centring goes through the document's default text option, set here before the text goes in.
    QTextOption centred = descriptionText_->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    centred.setWrapMode(QTextOption::WordWrap);
    descriptionText_->document()->setDefaultTextOption(centred);
    descriptionText_->setPlainText(Description());

    // The panel keeps to the top and the memo to the bottom at any size; the
    // labels between them stay where they were put.
    auto* memoRow = new QVBoxLayout;
    memoRow->setContentsMargins(kMemoMargin, kMemoMargin, kMemoMargin, kMemoMargin);
    memoRow->addWidget(descriptionText_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titleBanner_);
    // The stretch takes up any extra height between the panel and the memo.
    layout->addStretch(1);
    layout->addLayout(memoRow);
}

void ShowAboutWindow(QWidget* owner) {
    ShowAboutWindow(owner, QCoreApplication::applicationFilePath().toStdString());
}

void ShowAboutWindow(QWidget* owner, const std::string& programPath) {
    // exec blocks until the dialog closes; being on the stack, it is destroyed on return or when
    // an exception passes through.
    AboutWindow about(owner, programPath);
    about.exec();
}

}  // namespace plumade
