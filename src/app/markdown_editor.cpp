/*
 * Provides the program's text editor, a QPlainTextEdit that wraps at the widget's width and keeps
 * a strip down its left edge where a child SelectionBar sits. Pressing or dragging in that strip
 * calls SelectLinesBetween, which selects whole blocks. ReplaceText sets replacing_ for the length
 * of its edit, so the contentsChange handler does not emit editedByUser for it, while any other
 * change that removes or adds characters does emit it. AnswerFileDrag gets first say on every
 * drag, and DroppedFilePath turns a URL drop into a fileDropped signal; all other drags and drops
 * go to the base class. resizeEvent keeps the bar's geometry matched to the reserved margin.
 */
#include "app/markdown_editor.h"

#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTextBlock>
#include <algorithm>
#include <iterator>

#include "app/file_drop.h"

namespace plumade {

namespace {

// Used both as the viewport's left margin and as the bar's width, so the bar exactly fills the
// space the margin frees.
constexpr int kSelectionBarWidth = 10;

// An arrow pointing up and to the right, the usual sign of a selection bar.
QCursor SelectionBarCursor() {
    // A 16 by 16 transparent pixmap, painted with an antialiased white outline around a black fill
    // so the arrow shows on light and dark text areas alike.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::black);
    const QPointF arrow[] = {{14.5, 1.5}, {14.5, 12}, {11, 9}, {7, 14}, {4.5, 12}, {8.5, 7}, {4.5, 1.5}};
    painter.drawPolygon(arrow, static_cast<int>(std::size(arrow)));
    // The hotspot (14, 1) sits at the polygon's tip (14.5, 1.5), so a click lands where the arrow
    // points.
    return QCursor(pixmap, 14, 1);
}

// Turns presses and drags in the left margin into whole-line selections in the editor that owns
// it.
class SelectionBar : public QWidget {
public:
    explicit SelectionBar(MarkdownEditor* editor) : QWidget(editor), editor_(editor) {
        setCursor(SelectionBarCursor());
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        // The bar sits at contentsRect().top() and the viewport's top margin is 0, so a y in the
        // bar is the same y in viewport coordinates.
        anchorY_ = event->position().toPoint().y();
        // Anchor and current are equal here, so a single click selects just the line under the
        // pointer.
        editor_->SelectLinesBetween(anchorY_, anchorY_);
        // Focus moves to the editor so the new selection shows as active and the keys that follow
        // go to the text.
        editor_->setFocus(Qt::MouseFocusReason);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        // Only while the left button is held; anchorY_ stays at the press point, so dragging up or
        // down extends the selection from the first line clicked.
        if (event->buttons() & Qt::LeftButton)
            editor_->SelectLinesBetween(anchorY_, event->position().toPoint().y());
    }
    void paintEvent(QPaintEvent*) override {
        // Painted in the editor's Base colour so the strip blends with the text area.
        QPainter(this).fillRect(rect(), editor_->palette().color(QPalette::Base));
    }

private:
    MarkdownEditor* editor_;
    int anchorY_ = 0;
};

}  // namespace

MarkdownEditor::MarkdownEditor(QWidget* parent)
    : QPlainTextEdit(parent), selectionBar_(new SelectionBar(this)) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Breaks at word boundaries, or anywhere when a word is wider than the view, so no line needs
    // the horizontal scroll bar that is turned off below.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setViewportMargins(kSelectionBarWidth, 0, 0, 0);
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int, int charsRemoved, int charsAdded) {
                // The count check skips notifications that report no characters removed or added.
                if (!replacing_ && (charsRemoved > 0 || charsAdded > 0)) emit editedByUser();
            });
}

// Selects the whole document and inserts over it inside one edit block, so a single Undo restores
// the old text. The signal connection is direct, so the handler runs inside insertText while
// replacing_ is still true. The cursor set afterwards leaves the caret at the end of the new text.
void MarkdownEditor::ReplaceText(const QString& text) {
    replacing_ = true;
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    cursor.endEditBlock();
    replacing_ = false;
    setTextCursor(cursor);
}

// Unlike ReplaceText, this does not set replacing_, so emptying a non-empty editor emits
// editedByUser.
void MarkdownEditor::ClearText() {
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    setTextCursor(cursor);
}

// Each QTextBlock is one typed paragraph, and word wrap only lays it out over several visual
// lines. An empty document still has one block, so it yields one empty line.
std::vector<Text> MarkdownEditor::LogicalLines() const {
    std::vector<Text> lines;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines.push_back(block.text().toStdU16String());
    return lines;
}

void MarkdownEditor::SelectLinesBetween(int anchorY, int currentY) {
    // x = 0 maps the y to the nearest text position, and that position's block is taken. min and
    // max let a drag go upward as well as downward.
    const QTextBlock first = cursorForPosition(QPoint(0, std::min(anchorY, currentY))).block();
    const QTextBlock last = cursorForPosition(QPoint(0, std::max(anchorY, currentY))).block();
    const QTextBlock afterLast = last.next();
    QTextCursor selection(document());
    selection.setPosition(first.position());
    // Ending at the next block's start includes the line break. The last block has no next block,
    // and its length counts one trailing separator, so position + length - 1 ends just after its
    // text. For example, "abc" at position 20 has length 4, and the selection ends at 23.
    selection.setPosition(afterLast.isValid() ? afterLast.position()
                                              : last.position() + last.length() - 1,
                          QTextCursor::KeepAnchor);
    setTextCursor(selection);
}

void MarkdownEditor::dragEnterEvent(QDragEnterEvent* event) {
    // The base class handles the drag only when AnswerFileDrag does not claim it, as it does for
    // text dragged in.
    if (!AnswerFileDrag(event)) QPlainTextEdit::dragEnterEvent(event);
}

void MarkdownEditor::dragMoveEvent(QDragMoveEvent* event) {
    if (!AnswerFileDrag(event)) QPlainTextEdit::dragMoveEvent(event);
}

void MarkdownEditor::dropEvent(QDropEvent* event) {
    // A drop without URLs, such as dragged text, is inserted by the base class as usual.
    if (!event->mimeData()->hasUrls()) {
        QPlainTextEdit::dropEvent(event);
        return;
    }
    const std::optional<QString> path = DroppedFilePath(event);
    // A URL drop that DroppedFilePath rejects is refused, and nothing is inserted.
    if (!path) return event->ignore();
    event->acceptProposedAction();
    emit fileDropped(*path);
}

void MarkdownEditor::resizeEvent(QResizeEvent* event) {
    // The base class runs first so contentsRect() is current. The bar then covers the margin at
    // the contents' left edge, over their full height.
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    selectionBar_->setGeometry(area.left(), area.top(), kSelectionBarWidth, area.height());
}

}  // namespace plumade
