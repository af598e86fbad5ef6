/*
 * Turns clean-up changes into the editor's extra selections, each with an underline and a
 * translucent tint in its kind's colour and a tool tip. Tool-tip events on the viewport are
 * answered by finding the selection under the pointer. Show needs positions that are valid in the
 * current text, and the filter reads back whatever selections the editor holds now.
 */
#include "app/change_highlights.h"

#include <QHelpEvent>
#include <QToolTip>
#include <algorithm>
#include <iterator>

#include "app/qt_text.h"

namespace plumade {

namespace {

// Strong enough to show through a tint on a light and on a dark editor; the
// kinds take them in the order of the steps, a kind past the last starting
// over.
constexpr QRgb kKindColours[] = {0x27ae60, 0x2f80ed, 0xeb3b3b, 0xe67e22, 0x9b51e0, 0x00a3a3};
// Alpha of the background tint only; the underline keeps the full colour.
constexpr int kTintAlpha = 70;

QTextCharFormat MarkFormat(const CleanUpChange& change, const std::vector<const ChangeKind*>& kinds) {
    const auto found = std::find(kinds.begin(), kinds.end(), change.kind);
    // A kind missing from kinds gets the number kinds.size(), and the modulo below still maps that
    // number to a colour.
    const auto number = static_cast<size_t>(found - kinds.begin());
    // With six colours, the kind numbered 7 takes the second colour.
    QColor colour = QColor::fromRgb(kKindColours[number % std::size(kKindColours)]);
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    format.setUnderlineColor(colour);
    colour.setAlpha(kTintAlpha);
    format.setBackground(colour);
    format.setToolTip(DescribeChange(change));
    // Stored so that a mark's kind can be read back from its format.
    format.setProperty(kChangeKindProperty, static_cast<int>(number));
    return format;
}

}  // namespace

QString DescribeChange(const CleanUpChange& change) {
    const QString hint = QString::fromUtf8(change.kind->hint);
    // A hint that contains %1 gets the replacement text put in its place; any other hint is shown
    // as it is.
    return hint.contains(QLatin1String("%1")) ? hint.arg(ToQString(change.becomes)) : hint;
}

ChangeHighlights::ChangeHighlights(QPlainTextEdit* editor) : QObject(editor), editor_(editor) {
    // Tool-tip events arrive at the viewport, not at the editor, so the filter is installed there.
    editor_->viewport()->installEventFilter(this);
}

void ChangeHighlights::Show(const std::vector<CleanUpChange>& changes) {
    QList<QTextEdit::ExtraSelection> marks;
    marks.reserve(static_cast<qsizetype>(changes.size()));
    // Fetched once, so every mark is numbered against the same order.
    const std::vector<const ChangeKind*> kinds = ChangeKindsOf();
    for (const CleanUpChange& change : changes) {
        QTextCursor range(editor_->document());
        range.setPosition(static_cast<int>(change.start));
        // KeepAnchor turns the cursor into a selection from start to start + length.
        range.setPosition(static_cast<int>(change.start + change.length), QTextCursor::KeepAnchor);
        marks.append({range, MarkFormat(change, kinds)});
    }
    editor_->setExtraSelections(marks);
}

bool ChangeHighlights::eventFilter(QObject* watched, QEvent* event) {
    // Only tool-tip events are taken over; every other event passes on.
    if (event->type() != QEvent::ToolTip) return QObject::eventFilter(watched, event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const int position = editor_->cursorForPosition(help->pos()).position();
    for (const QTextEdit::ExtraSelection& mark : editor_->extraSelections()) {
        // The character under the pointer: the cursor stands before or after it.
        if (mark.cursor.selectionStart() <= position && position <= mark.cursor.selectionEnd()) {
            QToolTip::showText(help->globalPos(), mark.format.toolTip(), editor_->viewport());
            return true;
        }
    }
    // Outside every mark the tip is hidden, and the event is still consumed, so the viewport's own
    // tool-tip handling never runs.
    QToolTip::hideText();
    return true;
}

}  // namespace plumade
