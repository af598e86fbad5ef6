#include "app/ribbon.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace plumade {

namespace {

constexpr int kRibbonHeight = 132;
constexpr int kTabRowHeight = 30;

enum class ButtonSize { Large, Small };

QToolButton* MakeButton(const char* name, const QString& caption, const char* icon, ButtonSize size) {
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(caption);
    button->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QString::fromLatin1(icon))));
    button->setAutoRaise(true);
    // The editor keeps the focus, and with it its selection, while the ribbon is used.
    button->setFocusPolicy(Qt::NoFocus);
    if (size == ButtonSize::Large) {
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

QCheckBox* MakeCheckBox(const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(caption);
    box->setFocusPolicy(Qt::NoFocus);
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
    const char* captions[] = {"Normal Bullet List (No Emoji)", "Keep Emoji in Bullet List", "Emoji Only"};
    for (int value = 0; value < 3; ++value) {
        auto* option = new QRadioButton(QString::fromLatin1(captions[value]));
        option->setFocusPolicy(Qt::NoFocus);
        buttons_->addButton(option, value);
        layout->addWidget(option);
    }
    buttons_->button(0)->setChecked(true);
    layout->addStretch();
}

Ribbon::Ribbon(QWidget* parent)
    : QFrame(parent),
      btnPaste(MakeButton("btnPaste", "Paste Replace", "paste", ButtonSize::Large)),
      btnCut(MakeButton("btnCut", "Cut", "cut", ButtonSize::Small)),
      btnCopy(MakeButton("btnCopy", "Copy", "copy", ButtonSize::Small)),
      btnPasteInsert(MakeButton("btnPasteInsert", "Paste Insert", "paste_insert", ButtonSize::Small)),
      btnSelectAll(MakeButton("btnSelectAll", "Select All", "select_all", ButtonSize::Large)),
      btnUndo(MakeButton("btnUndo", "Undo", "undo", ButtonSize::Large)),
      btnClear(MakeButton("btnClear", "Clear", "clear", ButtonSize::Large)),
      cbRemoveHR(MakeCheckBox("cbRemoveHR", "Remove Horizontal Lines")),
      cbRemoveEmojisFromHeadings(MakeCheckBox("cbRemoveEmojisFromHeadings", "Remove Headings Emojis")),
      cxBarEditItemListStyle(new ListStyleGroup(nullptr)),
      dxBarLargeButton3(MakeButton("dxBarLargeButton3", "Tutorial", "tutorial", ButtonSize::Large)),
      btnSubscribe2(MakeButton("btnSubscribe2", "Subscribe", "subscribe", ButtonSize::Large)),
      dxBarLargeButton2(MakeButton("dxBarLargeButton2", "Website", "website", ButtonSize::Large)),
      btnAbout(MakeButton("btnAbout", "About", "about", ButtonSize::Large)),
      btnSubscribe(MakeButton("btnSubscribe", "Subscribe to Velmora", "subscribe", ButtonSize::Small)),
      btnRewriteLaTeX(MakeButton("btnRewriteLaTeX", "Rewrite Content in LaTeX", "rewrite_latex",
                                 ButtonSize::Large)) {
    setObjectName(QStringLiteral("dxRibbon1"));
    setFixedHeight(kRibbonHeight);
    // The ribbon speaks in the system's user-interface font, not the window's.
    setFont(QApplication::font());
    cxBarEditItemListStyle->setObjectName(QStringLiteral("cxBarEditItemListStyle"));
    btnRewriteLaTeX->setParent(this);
    btnRewriteLaTeX->hide();

    auto* tabRow = new QFrame;
    tabRow->setObjectName(QStringLiteral("dxRibbon1TabRow"));
    tabRow->setFixedHeight(kTabRowHeight);
    auto* tabs = new QTabBar;
    tabs->setObjectName(QStringLiteral("dxRibbon1Tab1"));
    tabs->addTab(QStringLiteral("Home"));
    tabs->setDrawBase(false);
    tabs->setExpanding(false);
    tabs->setFocusPolicy(Qt::NoFocus);
    auto* tabRowLayout = new QHBoxLayout(tabRow);
    tabRowLayout->setContentsMargins(8, 0, 6, 0);
    tabRowLayout->addWidget(tabs, 0, Qt::AlignBottom);
    tabRowLayout->addStretch();
    tabRowLayout->addWidget(btnSubscribe);

    auto* clipboard = Row({btnPaste});
    clipboard->addLayout(Column({btnCut, btnCopy, btnPasteInsert}));
    auto* options = new QHBoxLayout;
    options->setSpacing(4);
    options->addLayout(Column({cbRemoveHR, cbRemoveEmojisFromHeadings}));
    options->addWidget(MakeVerticalLine("separator"));
    options->addWidget(cxBarEditItemListStyle);

    auto* groups = new QFrame;
    groups->setObjectName(QStringLiteral("dxRibbon1Groups"));
    auto* groupsLayout = new QHBoxLayout(groups);
    groupsLayout->setContentsMargins(2, 4, 2, 2);
    groupsLayout->setSpacing(1);
    groupsLayout->addWidget(MakeGroup(QStringLiteral("Clipboard"), clipboard));
    groupsLayout->addWidget(MakeVerticalLine("groupEdge"));
    groupsLayout->addWidget(
        MakeGroup(QStringLiteral("Editing"), Row({btnSelectAll, btnUndo, btnClear})));
    groupsLayout->addWidget(MakeVerticalLine("groupEdge"));
    groupsLayout->addWidget(MakeGroup(QStringLiteral("Conversion Options"), options));
    groupsLayout->addWidget(MakeVerticalLine("groupEdge"));
    groupsLayout->addWidget(MakeGroup(
        QStringLiteral("Support"), Row({dxBarLargeButton3, btnSubscribe2, dxBarLargeButton2, btnAbout})));
    groupsLayout->addWidget(MakeVerticalLine("groupEdge"));
    groupsLayout->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tabRow);
    layout->addWidget(groups, 1);
}

}  // namespace plumade
