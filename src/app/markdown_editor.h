#pragma once
// The editor: Markdown source as plain text, word-wrapped, with a selection
// bar along its left edge that selects whole lines.
#include <QPlainTextEdit>
#include <vector>

#include "text/text.h"

namespace plumade {

class MarkdownEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MarkdownEditor(QWidget* parent = nullptr);

    // Replaces everything as one step that Undo can take back. This is the
    // program's own change, so it does not count as edited by the user.
    void ReplaceText(const QString& text);
    // Empties the editor as one step that Undo can take back.
    void ClearText();
    // The paragraphs as typed, without the breaks that word wrap lays out.
    std::vector<Text> LogicalLines() const;

    // Selects the whole lines from the one at anchorY to the one at currentY
    // (viewport coordinates), line breaks included.
    void SelectLinesBetween(int anchorY, int currentY);

signals:
    void editedByUser();
    // A Markdown or text file was dropped on the editor.
    void fileDropped(const QString& path);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QWidget* selectionBar_;
    bool replacing_ = false;
};

}  // namespace plumade
