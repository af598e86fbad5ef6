#include "app/ribbon.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QVBoxLayout>

#include "app/control_help.h"
#include "app/deferred_icon.h"

namespace plumade {

namespace {

constexpr int kRibbonHeight = 132;
constexpr int kTabRowHeight = 30;

enum class ButtonSize { Large, Small };

struct ButtonItem {
    const char* name;
    const char* caption;  // with its mnemonic
    const char* icon;
    ButtonSize size;
    const char* description;
    QKeySequence shortcut = {};
};

QToolButton* MakeButton(const ButtonItem& item) {
    auto* button = new QToolButton;
    const QString caption = QString::fromUtf8(item.caption);
    button->setObjectName(QString::fromLatin1(item.name));
    DescribeControl(button, PlainCaption(caption), QString::fromUtf8(item.description), item.shortcut);
    if (!item.shortcut.isEmpty()) AddClickShortcut(button, item.shortcut);
    button->setIcon(DeferredIcon(QStringLiteral(":/icons/%1.svg").arg(QString::fromLatin1(item.icon))));
    button->setAutoRaise(true);
    // Reached with the keyboard; a click leaves the focus, and with it the
    // selection, in the editor.
    button->setFocusPolicy(Qt::TabFocus);
    if (item.size == ButtonSize::Large) {
        // A caption of two words stands on two lines under the icon.
        QString text = caption;
        const auto space = text.indexOf(u' ');
        if (space >= 0) text[space] = u'\n';
        button->setText(text);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(32, 32));
        button->setProperty("ribbonSize", "large");
    } else {
        button->setText(caption);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIconSize(QSize(16, 16));
        button->setProperty("ribbonSize", "small");
    }
    return button;
}

QCheckBox* MakeCheckBox(const char* name, const char* caption, const char* description) {
    auto* box = new QCheckBox(QString::fromUtf8(caption));
    box->setObjectName(QString::fromLatin1(name));
    DescribeControl(box, PlainCaption(box->text()), QString::fromUtf8(description));
    box->setFocusPolicy(Qt::TabFocus);
    return box;
}

QFrame* MakeVerticalLine(const char* role) {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::VLine);
    line->setProperty("ribbonRole", role);
    return line;
}

// A group: its items above, its caption underneath.
QWidget* MakeGroup(const QString& caption, QLayout* items) {
    auto* group = new QWidget;
    group->setAccessibleName(caption);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(1, 2, 1, 2);
    layout->setSpacing(0);
    layout->addLayout(items, 1);
    auto* label = new QLabel(caption);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    label->setProperty("ribbonRole", "caption");
    layout->addWidget(label);
    return group;
}

QBoxLayout* Column(std::initializer_list<QWidget*> widgets) {
    auto* column = new QVBoxLayout;
    column->setSpacing(1);
    for (QWidget* widget : widgets) column->addWidget(widget, 0, Qt::AlignLeft);
    column->addStretch();
    return column;
}

QBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    for (QWidget* widget : widgets) row->addWidget(widget, 0, Qt::AlignTop);
    return row;
}

}  // namespace

ListStyleGroup::ListStyleGroup(QWidget* parent) : QWidget(parent), buttons_(new QButtonGroup(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    setAccessibleName(QStringLiteral("Bullet list style"));
    struct Option {
        const char* caption;
        const char* description;
    };
    const Option options[] = {
        {"&Normal Bullet List (No Emoji)", "Bullet items led by an emoji become plain bullet items"},
        {"&Keep Emoji in Bullet List", "Bullet items led by an emoji become bullet items that keep the emoji"},
        {"Emoji &Only", "Bullet items led by an emoji keep the emoji as their only bullet"},
    };
    for (int value = 0; value < 3; ++value) {
        auto* option = new QRadioButton(QString::fromUtf8(options[value].caption));
        DescribeControl(option, PlainCaption(option->text()), QString::fromUtf8(options[value].description));
        option->setFocusPolicy(Qt::TabFocus);
        buttons_->addButton(option, value);
        layout->addWidget(option);
    }
    buttons_->button(0)->setChecked(true);
    layout->addStretch();
}

Ribbon::Ribbon(QWidget* parent)
    : QFrame(parent),
      pasteReplaceButton(MakeButton({"pasteReplaceButton", "&Paste Replace", "paste", ButtonSize::Large,
                           "Replaces the editor's text with the text on the clipboard",
                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)})),
      cutButton(MakeButton({"cutButton", "Cu&t", "cut", ButtonSize::Small,
                         "Moves the text selected in the editor to the clipboard"})),
      copyButton(MakeButton({"copyButton", "&Copy", "copy", ButtonSize::Small,
                          "Copies the text selected in the editor to the clipboard"})),
      pasteInsertButton(MakeButton({"pasteInsertButton", "Paste &Insert", "paste_insert", ButtonSize::Small,
                                 "Inserts the clipboard's text at the editor's cursor",
                                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I)})),
      selectAllButton(MakeButton({"selectAllButton", "Select &All", "select_all", ButtonSize::Large,
                               "Selects all the text in the editor"})),
      undoButton(MakeButton({"undoButton", "&Undo", "undo", ButtonSize::Large, "Takes back the editor's last change"})),
      clearButton(MakeButton({"clearButton", "C&lear", "clear", ButtonSize::Large,
                           "Empties the editor, after asking"})),
      removeRulesCheck(MakeCheckBox("removeRulesCheck", "Remove &Horizontal Lines",
                              "When ticked, the export leaves out horizontal rules")),
      removeHeadingEmojisCheck(MakeCheckBox("removeHeadingEmojisCheck", "Remove Headings E&mojis",
                                              "When ticked, the export takes emoji out of headings")),
      listStyleGroup(new ListStyleGroup(nullptr)),
      tutorialButton(MakeButton({"tutorialButton", "Tuto&rial", "tutorial", ButtonSize::Large,
                                    "Opens the tutorial videos in the web browser"})),
      subscribeButton(MakeButton({"subscribeButton", "&Subscribe", "subscribe", ButtonSize::Large,
                                "Opens the maker's video channel in the web browser to subscribe"})),
      websiteButton(MakeButton({"websiteButton", "&Website", "website", ButtonSize::Large,
                                    "Opens the program's web site in the web browser"})),
      aboutButton(MakeButton({"aboutButton", "A&bout", "about", ButtonSize::Large,
                           "Shows the program's version, author and description", QKeySequence(Qt::Key_F1)})),
      subscribeTabButton(MakeButton({"subscribeTabButton", "Subscribe to &Velmora", "subscribe", ButtonSize::Small,
                               "Opens the maker's video channel in the web browser to subscribe"})),
      previewButton(MakeButton({"previewButton", "Preview", "preview", ButtonSize::Small,
                                "Shows the document as it will be exported beside the editor",
                                QKeySequence(Qt::Key_F5)})),
      showChangesCheck(MakeCheckBox("showChangesCheck", "Show chan&ges",
                                    "When ticked, the editor marks every stretch the clean-up will change")),
      rewriteLatexButton(MakeButton({"rewriteLatexButton", "Rewrite Content in LaTeX", "rewrite_latex", ButtonSize::Large,
                                  "Puts a prompt on the clipboard that asks the assistant for LaTeX math"})) {
    setObjectName(QStringLiteral("ribbon"));
    setFixedHeight(kRibbonHeight);
    // The ribbon speaks in the system's user-interface font, not the window's.
    setFont(QApplication::font());
    listStyleGroup->setObjectName(QStringLiteral("listStyleGroup"));
    previewButton->setCheckable(true);
    rewriteLatexButton->setParent(this);
    rewriteLatexButton->hide();

    auto* tabRow = new QFrame;
    tabRow->setObjectName(QStringLiteral("ribbonTabRow"));
    tabRow->setFixedHeight(kTabRowHeight);
    auto* tabs = new QTabBar;
    tabs->setObjectName(QStringLiteral("ribbonTabs"));
    tabs->addTab(QStringLiteral("Home"));
    tabs->setDrawBase(false);
    tabs->setExpanding(false);
    tabs->setFocusPolicy(Qt::NoFocus);
    auto* tabRowLayout = new QHBoxLayout(tabRow);
    tabRowLayout->setContentsMargins(8, 0, 6, 0);
    tabRowLayout->addWidget(tabs, 0, Qt::AlignBottom);
    tabRowLayout->addStretch();
    // The preview's controls, on the tab row where the groups leave no room.
    tabRowLayout->addWidget(previewButton);
    tabRowLayout->addWidget(showChangesCheck);
    tabRowLayout->addSpacing(12);
    tabRowLayout->addWidget(subscribeTabButton);

    auto* clipboard = Row({pasteReplaceButton});
    clipboard->addLayout(Column({cutButton, copyButton, pasteInsertButton}));
    auto* options = new QHBoxLayout;
    options->setSpacing(4);
    options->addLayout(Column({removeRulesCheck, removeHeadingEmojisCheck}));
    options->addWidget(MakeVerticalLine("separator"));
    options->addWidget(listStyleGroup);

    auto* groups = new QFrame;
    groups->setObjectName(QStringLiteral("ribbonGroups"));
    auto* groupsLayout = new QHBoxLayout(groups);
    groupsLayout->setContentsMargins(2, 4, 2, 2);
    groupsLayout->setSpacing(0);
    groupsLayout->addWidget(MakeGroup(QStringLiteral("Clipboard"), clipboard));
    groupsLayout->addWidget(MakeVerticalLine("groupEdge"));
    groupsLayout->addWidget(
        MakeGroup(QStringLiteral("Editing"), Row({selectAllButton, undoButton, clearButton})));
    groupsLayout->addWidget(MakeVerticalLine("groupEdge"));
    groupsLayout->addWidget(MakeGroup(QStringLiteral("Conversion Options"), options));
    groupsLayout->addWidget(MakeVerticalLine("groupEdge"));
    groupsLayout->addWidget(MakeGroup(
        QStringLiteral("Support"), Row({tutorialButton, subscribeButton, websiteButton, aboutButton})));
    groupsLayout->addWidget(MakeVerticalLine("groupEdge"));
    groupsLayout->addStretch();

    // Where the window is narrower than the groups (a small screen, a large
    // scale), they scroll sideways rather than cut their captions, and the
    // ribbon grows by the scroll bar.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("ribbonScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidgetResizable(true);
    scroll->setWidget(groups);
    QScrollBar* sideways = scroll->horizontalScrollBar();
    connect(sideways, &QScrollBar::rangeChanged, this, [this, sideways](int, int maximum) {
        setFixedHeight(kRibbonHeight + (maximum > 0 ? sideways->sizeHint().height() : 0));
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tabRow);
    layout->addWidget(scroll, 1);
}

QList<QWidget*> Ribbon::ControlsInReadingOrder() const {
    QList<QWidget*> controls{previewButton, showChangesCheck, subscribeTabButton, pasteReplaceButton,  cutButton,   copyButton,
                             pasteInsertButton, selectAllButton, undoButton, clearButton,
                             removeRulesCheck, removeHeadingEmojisCheck};
    for (QAbstractButton* option : listStyleGroup->Options()) controls << option;
    controls << tutorialButton << subscribeButton << websiteButton << aboutButton;
    return controls;
}

}  // namespace plumade
