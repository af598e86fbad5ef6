#pragma once
// The clean-up's changes marked in the editor: each stretch it will rewrite
// is underlined and tinted in the colour of its kind, and hovering it shows
// what it becomes. The marks move with the text typed around them.
#include <QObject>
#include <QPlainTextEdit>
#include <vector>

#include "app/cleanup_changes.h"

namespace plumade {

// The property of a mark's format that holds its kind: the number of the
// kind among ChangeKindsOf, which also picks its colour.
inline constexpr int kChangeKindProperty = QTextFormat::UserProperty + 1;

class ChangeHighlights : public QObject {
public:
    explicit ChangeHighlights(QPlainTextEdit* editor);

    // Replaces the marks; positions are those of the editor's text now.
    void Show(const std::vector<CleanUpChange>& changes);
    void Clear() { editor_->setExtraSelections({}); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit* editor_;
};

// What hovering a mark says: its kind, and what its text becomes.
QString DescribeChange(const CleanUpChange& change);

}  // namespace plumade
