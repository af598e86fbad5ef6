#include "app/change_highlights.h"

#include <QHelpEvent>
#include <QToolTip>

#include "app/qt_text.h"

namespace plumade {

namespace {

// In the order of ChangeKind; strong enough to show through a tint on a
// light and on a dark editor.
constexpr QRgb kKindColours[kChangeKindCount] = {0x2f80ed, 0x27ae60, 0xe67e22, 0xeb3b3b, 0x9b51e0};
constexpr int kTintAlpha = 70;

QTextCharFormat MarkFormat(const CleanUpChange& change) {
    QColor colour = QColor::fromRgb(kKindColours[static_cast<size_t>(change.kind)]);
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    format.setUnderlineColor(colour);
    colour.setAlpha(kTintAlpha);
    format.setBackground(colour);
    format.setToolTip(DescribeChange(change));
    format.setProperty(kChangeKindProperty, static_cast<int>(change.kind));
    return format;
}

}  // namespace

QString DescribeChange(const CleanUpChange& change) {
    const QString becomes = ToQString(change.becomes);
    switch (change.kind) {
        case ChangeKind::Formula: return QStringLiteral("Becomes a formula: %1").arg(becomes);
        case ChangeKind::ListItem: return QStringLiteral("Becomes a list item: %1").arg(becomes);
        case ChangeKind::EmojiRemoved: return QStringLiteral("Emoji removed from the heading");
        case ChangeKind::RuleRemoved: return QStringLiteral("Horizontal rule removed");
        case ChangeKind::DelimiterRewritten: return QStringLiteral("Delimiter rewritten: %1").arg(becomes);
    }
    return {};
}

ChangeHighlights::ChangeHighlights(QPlainTextEdit* editor) : QObject(editor), editor_(editor) {
    editor_->viewport()->installEventFilter(this);
}

void ChangeHighlights::Show(const std::vector<CleanUpChange>& changes) {
    QList<QTextEdit::ExtraSelection> marks;
    marks.reserve(static_cast<qsizetype>(changes.size()));
    for (const CleanUpChange& change : changes) {
        QTextCursor range(editor_->document());
        range.setPosition(static_cast<int>(change.start));
        range.setPosition(static_cast<int>(change.start + change.length), QTextCursor::KeepAnchor);
        marks.append({range, MarkFormat(change)});
    }
    editor_->setExtraSelections(marks);
}

bool ChangeHighlights::eventFilter(QObject* watched, QEvent* event) {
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
    QToolTip::hideText();
    return true;
}

}  // namespace plumade
