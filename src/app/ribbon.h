#pragma once
// The ribbon: a coloured tab row with the single tab "Home" and the subscribe
// button, above the captioned groups of the tab.
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QToolButton>

#include <utility>
#include <vector>

#include "cleanup/cleanup_chain.h"

namespace plumade {

// The "Conversion Options" group's controls, one for each step the user
// chooses: a check box for an on/off step, and after a separator a radio group
// for a step with choices. Each carries the step's id in camel case as object
// name ("removeRulesCheck", "listStyleGroup").
class CleanUpOptionControls : public QWidget {
    Q_OBJECT
public:
    CleanUpOptionControls(const CleanUpSteps& steps, QWidget* parent);

    CleanUpOptions Options() const;
    // Ticks and selects as the options say.
    void SetOptions(const CleanUpOptions& options);
    // The check boxes, then each group's options, top to bottom.
    QList<QAbstractButton*> Buttons() const;

private:
    std::vector<std::pair<const char*, QCheckBox*>> checks_;       // by step id
    std::vector<std::pair<const char*, QButtonGroup*>> choices_;  // by step id; the button's id is the choice
};

class Ribbon : public QFrame {
    Q_OBJECT
public:
    explicit Ribbon(QWidget* parent, const CleanUpSteps& steps = AllCleanUpSteps());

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
    CleanUpOptionControls* cleanUpOptions;
    QToolButton* tutorialButton;
    QToolButton* subscribeButton;
    QToolButton* websiteButton;
    QToolButton* aboutButton;
    QToolButton* subscribeTabButton;
    // On the tab row, left of the subscribe button: the files opened last (a
    // menu the window fills), the answer as a formatted document on the
    // clipboard (Ctrl+Shift+C), the preview pane (a toggle, F5) and the change
    // marks.
    QToolButton* recentButton;
    QToolButton* copyAsDocumentButton;
    QToolButton* previewButton;
    QCheckBox* showChangesCheck;
    // Exists and works, but is placed in no group, so the ribbon doesn't show it.
    QToolButton* rewriteLatexButton;
};

}  // namespace plumade
