#pragma once
// The ribbon: a coloured tab row with the single tab "Home" and the subscribe
// button, above the captioned groups of the tab.
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QToolButton>

#include "cleanup/bullet_lists.h"

namespace plumade {

// The list-style radio group: "Normal Bullet List (No Emoji)",
// "Keep Emoji in Bullet List", "Emoji Only", in the order of ListStyle.
class ListStyleGroup : public QWidget {
    Q_OBJECT
public:
    explicit ListStyleGroup(QWidget* parent);
    ListStyle Value() const { return static_cast<ListStyle>(buttons_->checkedId()); }
    QList<QAbstractButton*> Options() const { return buttons_->buttons(); }

private:
    QButtonGroup* buttons_;
};

class Ribbon : public QFrame {
    Q_OBJECT
public:
    explicit Ribbon(QWidget* parent);

    // Every control that takes the focus, top row first, then group by group
    // from left to right, each from top to bottom.
    QList<QWidget*> ControlsInReadingOrder() const;

    // The items, each also carrying its name as object name.
    QToolButton* pasteReplaceButton;
    QToolButton* cutButton;
    QToolButton* copyButton;
    QToolButton* pasteInsertButton;
    QToolButton* selectAllButton;
    QToolButton* undoButton;
    QToolButton* clearButton;
    QCheckBox* removeRulesCheck;
    QCheckBox* removeHeadingEmojisCheck;
    ListStyleGroup* listStyleGroup;
    QToolButton* tutorialButton;
    QToolButton* subscribeButton;
    QToolButton* websiteButton;
    QToolButton* aboutButton;
    QToolButton* subscribeTabButton;
    // On the tab row, left of the subscribe button: the preview pane (a
    // toggle, F5) and the change marks.
    QToolButton* previewButton;
    QCheckBox* showChangesCheck;
    // Exists and works, but is placed in no group, so the ribbon doesn't show it.
    QToolButton* rewriteLatexButton;
};

}  // namespace plumade
