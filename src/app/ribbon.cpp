/*
 * Builds the ribbon: a tab row with the recent-files, export and preview controls, and below it
 * the captioned groups of buttons and clean-up options in an area that scrolls sideways. Buttons
 * and check boxes are made from small records by shared helpers that set the object name, the
 * description, the shortcut, the icon and the size style. CleanUpOptionControls turns each
 * clean-up step into a check box or a radio group, keeps them by step id, and converts between
 * those widgets and a CleanUpOptions value in both directions. ControlsInReadingOrder lists the
 * focusable controls in the order the layout shows them.
 */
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

// Height of the whole ribbon, tab row included, while no horizontal scroll bar shows; the
// constructor adds the scroll bar's height on top when one appears.
constexpr int kRibbonHeight = 132;
// Taken out of kRibbonHeight, since the ribbon's layout has no margins or spacing: the groups'
// scroll area gets the rest, 132 - 30 = 102 pixels.
constexpr int kTabRowHeight = 30;

// Large buttons stand alone with a 32-pixel icon above the caption; small ones sit in a column
// with a 16-pixel icon beside it.
enum class ButtonSize { Large, Small };

// One record per tool button: name becomes the object name, icon is the base name of an SVG under
// ":/icons/", and an empty shortcut means none.
struct ButtonItem {
    const char* name;
    const char* caption;  // with its mnemonic
    const char* icon;
    ButtonSize size;
    const char* description;
    QKeySequence shortcut = {};
};

// The button is made without a parent; the layout it is added to later gives it one. Its text
// keeps the "&" mnemonic, while DescribeControl gets the caption through PlainCaption.
QToolButton* MakeButton(const ButtonItem& item) {
    auto* button = new QToolButton;
    const QString caption = QString::fromUtf8(item.caption);
    button->setObjectName(QString::fromLatin1(item.name));
    DescribeControl(button, PlainCaption(caption), QString::fromUtf8(item.description), item.shortcut);
    // Only a button with a shortcut registers one, so records that leave it at its default
    // register nothing.
    if (!item.shortcut.isEmpty()) AddClickShortcut(button, item.shortcut);
    // The path comes from the record's icon name, e.g. "paste" gives ":/icons/paste.svg".
    button->setIcon(DeferredIcon(QStringLiteral(":/icons/%1.svg").arg(QString::fromLatin1(item.icon))));
    button->setAutoRaise(true);
    // Reached with the keyboard; a click leaves the focus, and with it the
    // selection, in the editor.
    button->setFocusPolicy(Qt::TabFocus);
    if (item.size == ButtonSize::Large) {
        // A caption of two words stands on two lines under the icon.
        QString text = caption;
        // Only the first space is replaced: "Select &All" becomes "Select" over "&All", and a
        // caption without a space stays on one line.
        const auto space = text.indexOf(u' ');
        if (space >= 0) text[space] = u'\n';
        button->setText(text);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(32, 32));
        // The size is also recorded as a dynamic property on the widget, next to the style and
        // icon size it chose.
        button->setProperty("ribbonSize", "large");
    } else {
        button->setText(caption);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIconSize(QSize(16, 16));
        button->setProperty("ribbonSize", "small");
    }
    return button;
}

// Takes a ready QString name so that names built by ObjectName can be passed. Like the buttons,
// the box is parentless and takes focus only from the keyboard.
QCheckBox* MakeCheckBox(const QString& name, const char* caption, const char* description) {
    auto* box = new QCheckBox(QString::fromUtf8(caption));
    box->setObjectName(name);
    DescribeControl(box, PlainCaption(box->text()), QString::fromUtf8(description));
    box->setFocusPolicy(Qt::TabFocus);
    return box;
}

// The "ribbonRole" property tells the two uses apart: "separator" between option groups inside
// Conversion Options, "groupEdge" between the ribbon's groups.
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
    // The items get stretch 1 so they take the spare height, and the caption label stays pinned at
    // the bottom.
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

// Widgets are aligned left, and the trailing stretch packs them at the top of the column.
QBoxLayout* Column(std::initializer_list<QWidget*> widgets) {
    auto* column = new QVBoxLayout;
    column->setSpacing(1);
    for (QWidget* widget : widgets) column->addWidget(widget, 0, Qt::AlignLeft);
    column->addStretch();
    return column;
}

// Widgets are aligned to the top, with no trailing stretch, so the row is only as wide as its
// widgets.
QBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    for (QWidget* widget : widgets) row->addWidget(widget, 0, Qt::AlignTop);
    return row;
}

// "remove-rules" and "Check" give "removeRulesCheck".
QString ObjectName(const char* stepId, const char* kind) {
    QString name;
    bool capital = false;
    for (const char* c = stepId; *c != '\0'; ++c) {
        if (*c == '-') {
            capital = true;
            continue;
        }
        name += capital ? QChar(*c).toUpper() : QChar(*c);
        capital = false;
    }
    return name + QLatin1String(kind);
}

}  // namespace

// Steps are taken in order. On/off steps share one column at the left, and each step with choices
// adds a separator and its own group to the right. A step that is neither gets no control. The
// stored step ids are pointers taken from `steps`, so they must outlive the controls.
CleanUpOptionControls::CleanUpOptionControls(const CleanUpSteps& steps, QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* checkColumn = new QVBoxLayout;
    checkColumn->setSpacing(1);
    layout->addLayout(checkColumn);
    for (const CleanUpStep& step : steps) {
        if (step.IsOnOff()) {
            QCheckBox* box = MakeCheckBox(ObjectName(step.id, "Check"), step.caption, step.description);
            checkColumn->addWidget(box, 0, Qt::AlignLeft);
            // Keeps the id pointer itself, not a copy of the string.
            checks_.emplace_back(step.id, box);
        } else if (step.IsOptional()) {
            layout->addWidget(MakeVerticalLine("separator"));
            auto* group = new QWidget;
            group->setObjectName(ObjectName(step.id, "Group"));
            group->setAccessibleName(QString::fromUtf8(step.caption));
            auto* options = new QVBoxLayout(group);
            options->setContentsMargins(0, 0, 0, 0);
            options->setSpacing(1);
            auto* buttons = new QButtonGroup(group);
            for (size_t choice = 0; choice < step.choices.size(); ++choice) {
                auto* option = new QRadioButton(QString::fromUtf8(step.choices[choice].caption));
                DescribeControl(option, PlainCaption(option->text()),
                                QString::fromUtf8(step.choices[choice].description));
                option->setFocusPolicy(Qt::TabFocus);
                // The button's id is the choice's index, so checkedId() reads back directly as the
                // choice.
                buttons->addButton(option, static_cast<int>(choice));
                options->addWidget(option);
            }
            // Starts on the first choice, so Options() reads a real index rather than the -1 an
            // unchecked exclusive group reports.
            buttons->button(0)->setChecked(true);
            options->addStretch();
            layout->addWidget(group);
            choices_.emplace_back(step.id, buttons);
        }
    }
    // Keeps the check boxes packed at the top whatever the option groups' height.
    checkColumn->addStretch();
}

// A ticked box is choice 1 and an unticked one 0; a radio group gives the index of its checked
// button.
CleanUpOptions CleanUpOptionControls::Options() const {
    CleanUpOptions options;
    for (const auto& [stepId, box] : checks_) options.Choose(stepId, box->isChecked() ? 1 : 0);
    for (const auto& [stepId, buttons] : choices_) options.Choose(stepId, buttons->checkedId());
    return options;
}

void CleanUpOptionControls::SetOptions(const CleanUpOptions& options) {
    // A box is ticked only for choice exactly 1, so any other value clears it.
    for (const auto& [stepId, box] : checks_) box->setChecked(options.Choice(stepId) == 1);
    for (const auto& [stepId, buttons] : choices_) {
        // button() is null for a choice with no button (say 5 in a three-choice group), and the
        // group then keeps its current selection.
        if (QAbstractButton* chosen = buttons->button(options.Choice(stepId))) chosen->setChecked(true);
    }
}

// Check boxes come first, then each group's buttons in the order they were added, matching top to
// bottom within each column.
QList<QAbstractButton*> CleanUpOptionControls::Buttons() const {
    QList<QAbstractButton*> buttons;
    for (const auto& [stepId, box] : checks_) buttons << box;
    for (const auto& [stepId, group] : choices_) buttons << group->buttons();
    return buttons;
}

// Every control is made in the initializer list without a parent. The layouts below adopt them
// into the ribbon, and cleanUpOptions is adopted the same way.
Ribbon::Ribbon(QWidget* parent, const CleanUpSteps& steps)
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
      cleanUpOptions(new CleanUpOptionControls(steps, nullptr)),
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
      recentButton(MakeButton({"recentButton", "Rece&nt", "open", ButtonSize::Small,
                               "Opens one of the files opened last"})),
      copyAsDocumentButton(MakeButton({"copyAsDocumentButton", "Copy as &Document", "copy_document", ButtonSize::Small,
                                       "Puts the answer on the clipboard as a formatted document, cleaned up as "
                                       "the options say, to paste into Word, LibreOffice or Google Docs",
                                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)})),
      previewButton(MakeButton({"previewButton", "Preview", "preview", ButtonSize::Small,
                                "Shows the document as it will be exported beside the editor",
                                QKeySequence(Qt::Key_F5)})),
      showChangesCheck(MakeCheckBox(QStringLiteral("showChangesCheck"), "Show chan&ges",
                                    "When ticked, the editor marks every stretch the clean-up will change")),
      rewriteLatexButton(MakeButton({"rewriteLatexButton", "Rewrite Content in LaTeX", "rewrite_latex", ButtonSize::Large,
                                  "Puts a prompt on the clipboard that asks the assistant for LaTeX math"})) {
    setObjectName(QStringLiteral("ribbon"));
    // Only the starting height: the scroll bar handler below raises or restores it.
    setFixedHeight(kRibbonHeight);
    // The ribbon speaks in the system's user-interface font, not the window's.
    setFont(QApplication::font());
    // Makes Preview a toggle that stays down while the preview shows.
    previewButton->setCheckable(true);
    // The button opens its menu as soon as it is pressed, with no separate action of its own.
    recentButton->setPopupMode(QToolButton::InstantPopup);
    // Parented directly because no layout adopts it, so it is still deleted with the ribbon.
    // Without hide() it would appear with the ribbon at its top-left corner.
    rewriteLatexButton->setParent(this);
    rewriteLatexButton->hide();

    auto* tabRow = new QFrame;
    tabRow->setObjectName(QStringLiteral("ribbonTabRow"));
    tabRow->setFixedHeight(kTabRowHeight);
    auto* tabs = new QTabBar;
    tabs->setObjectName(QStringLiteral("ribbonTabs"));
    tabs->addTab(QStringLiteral("Home"));
    // No base line under the tabs, tabs at their natural width, and no focus, which is why the
    // tabs are not in ControlsInReadingOrder.
    tabs->setDrawBase(false);
    tabs->setExpanding(false);
    tabs->setFocusPolicy(Qt::NoFocus);
    auto* tabRowLayout = new QHBoxLayout(tabRow);
    tabRowLayout->setContentsMargins(8, 0, 6, 0);
    tabRowLayout->addWidget(tabs, 0, Qt::AlignBottom);
    // The stretch pushes every widget after it to the right end of the tab row.
    tabRowLayout->addStretch();
    tabRowLayout->addWidget(recentButton);
    // Copy as document and the preview's controls, on the tab row where the
    // groups leave no room.
    tabRowLayout->addWidget(copyAsDocumentButton);
    tabRowLayout->addSpacing(12);
    tabRowLayout->addWidget(previewButton);
    tabRowLayout->addWidget(showChangesCheck);
    tabRowLayout->addSpacing(12);
    tabRowLayout->addWidget(subscribeTabButton);

    // Paste Replace stands large on the left, with the three small buttons stacked beside it.
    auto* clipboard = Row({pasteReplaceButton});
    clipboard->addLayout(Column({cutButton, copyButton, pasteInsertButton}));
    // Wrapped in a layout because MakeGroup takes a layout, not a widget.
    auto* options = new QHBoxLayout;
    options->addWidget(cleanUpOptions);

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
    // When the area is wider than the groups, this stretch keeps them packed to the left.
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
    // The groups are resized to the viewport but not below their minimum width, so a narrow window
    // gives the scroll bar a range.
    scroll->setWidgetResizable(true);
    scroll->setWidget(groups);
    QScrollBar* sideways = scroll->horizontalScrollBar();
    // A maximum above 0 means the groups are wider than the view, so the bar shows and the ribbon
    // grows by its height, e.g. 132 + 17 = 149 pixels for a 17-pixel bar. A maximum of 0 restores
    // 132.
    connect(sideways, &QScrollBar::rangeChanged, this, [this, sideways](int, int maximum) {
        setFixedHeight(kRibbonHeight + (maximum > 0 ? sideways->sizeHint().height() : 0));
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tabRow);
    // The tab row keeps its fixed height, and the scroll area takes all the rest.
    layout->addWidget(scroll, 1);
}

// The order is written out by hand to follow the layout: the tab row from left to right, then the
// groups. A control added to the ribbon must be added here as well. The hidden rewriteLatexButton
// is left out.
QList<QWidget*> Ribbon::ControlsInReadingOrder() const {
    QList<QWidget*> controls{recentButton,      copyAsDocumentButton, previewButton, showChangesCheck,
                             subscribeTabButton, pasteReplaceButton,  cutButton,     copyButton,
                             pasteInsertButton,  selectAllButton,     undoButton,    clearButton};
    for (QAbstractButton* option : cleanUpOptions->Buttons()) controls << option;
    controls << tutorialButton << subscribeButton << websiteButton << aboutButton;
    return controls;
}

}  // namespace plumade
