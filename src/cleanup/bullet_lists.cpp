#include "cleanup/bullet_lists.h"

#include <vector>

#include "cleanup/line_kinds.h"
#include "cleanup/protected_spans.h"
#include "text/pattern.h"
#include "text/utf.h"

namespace plumade {
namespace {

bool IsHeadingOrFence(TextView line) {
    return IsHeadingLine(line) || IsFenceLine(line);
}

// Markdown would join two consecutive ordinary lines; two trailing spaces keep
// the break, except around headings and code where it would show, before a
// list item, where it would only add an empty line to the item above, and
// around a link reference definition, which is no text.
bool TakesHardBreak(const DocumentLine& last, const DocumentLine& line) {
    return !IsBlank(line.text) && !IsBlank(last.text) && !last.role.code && !IsHeadingOrFence(last.text) &&
           !last.role.referenceDefinition && !IsReferenceDefinitionLine(last.text) && !line.role.code &&
           !line.role.referenceDefinition && !IsHeadingOrFence(line.text) && !IsListItemLine(line.text);
}

// An item marker that is (part of) code or link syntax leaves the line ordinary.
bool IsUnprotectedItem(const BulletMatch& item, const DocumentLine& line) {
    if (!item.matched) return false;
    size_t markerBegin = 0;
    while (markerBegin < line.text.size() && IsWhiteSpace(line.text[markerBegin])) ++markerBegin;
    for (const Span& span : line.spans) {
        if (span.begin < markerBegin + item.marker.size() && span.end > markerBegin) return false;
    }
    return true;
}

// Where an item's content begins once its marker is written anew.
struct ItemColumns {
    uint32_t before = 0;  // as the answer wrote it
    uint32_t after = 0;   // as the step writes it
};

// Rewrites the lines where they stand; the empty lines around lists are put in
// at the end, all at once.
class ListWriter {
public:
    explicit ListWriter(ListStyle style) : style_(style) {}

    void Write(Document& document) {
        store_ = &document.written;
        std::vector<DocumentLine>& lines = document.lines;
        for (size_t i = 0; i < lines.size(); ++i) {
            FetchAhead(lines, i);
            next_ = i;
            WriteLine(lines[i]);
            last_ = &lines[i];
            lastAdded_ = false;
        }
        next_ = lines.size();
        if (inList_) AddEmptyLine();
        InsertLines(lines, std::move(emptyLines_));
        document.endsWithBreak = true;
        if (wroteLineBreak_) document.innerLineBreaks = true;
    }

private:
    void WriteLine(DocumentLine& line) {
        const bool breakProtected = line.breakInSpan;
        // Code and the lines of a code span begun above pass as they stand; code
        // inside a list item keeps the list going.
        if (line.continuesSpan || line.role.nestedCode) {
            lastBreakProtected_ = breakProtected;
            return;
        }
        // Nothing inside a display formula is a list item.
        const bool inFormula = line.role.mathClosed && line.role.math != MathLine::None;
        BulletMatch item;
        bool emoji = false;
        if (!inFormula) {
            item = MatchEmojiBullet(line.text);
            emoji = IsUnprotectedItem(item, line);
            if (!emoji) item = MatchPlainBullet(line.text);
        }
        if (!emoji && !IsUnprotectedItem(item, line)) item = BulletMatch();
        if (item.matched) {
            WriteItem(line, item, emoji);
            lastBreakProtected_ = breakProtected;
            return;
        }
        RecordUnchangedItem(line.role.item);
        if (inList_) {
            inList_ = false;
            EnsureBlankLine();  // the empty line after the list
        }
        if (!lastBreakProtected_ && LastIsText() && TakesHardBreak(*last_, line)) {
            last_->text = store_->Keep(Text(last_->text) + u"  ");
        }
        lastBreakProtected_ = breakProtected;
    }

    // Whether the line written last is a line of the answer that is not blank.
    bool LastIsText() const { return !lastAdded_ && last_ && !IsBlank(last_->text); }

    void AddEmptyLine() {
        emptyLines_.push_back({next_, AddedLine(TextView())});
        lastAdded_ = true;
    }

    void EnsureBlankLine() {
        if (LastIsText()) AddEmptyLine();
    }

    // A nested item keeps its indentation relative to the item above it; a
    // top-level one starts at the margin, with an empty line before its list.
    void WriteItem(DocumentLine& line, const BulletMatch& item, bool emoji) {
        const ListItem& read = line.role.item;
        const ItemColumns* parent = read.parent >= 0 ? Columns(static_cast<uint32_t>(read.parent)) : nullptr;
        uint32_t indent = 0;
        if (parent) {
            indent = parent->after + (read.markerColumn > parent->before ? read.markerColumn - parent->before : 0);
        } else if (!inList_) {
            EnsureBlankLine();
            inList_ = true;
        }
        Text entry;
        uint32_t content = indent + 2;
        if (emoji && style_ == ListStyle::EmojiOnly) {
            // The lone LF makes the item a paragraph of its own once the text is cut into lines again.
            entry += u'\n';
            entry.append(indent, u' ');
            entry += item.marker;
            entry += u' ';
            wroteLineBreak_ = true;
            content = indent + static_cast<uint32_t>(CountCodePoints(item.marker)) + 1;
        } else {
            entry.append(indent, u' ');
            entry += u"* ";
            if (emoji && style_ == ListStyle::KeepEmoji) {
                entry += item.marker;
                entry += u' ';
                content = indent + 2 + static_cast<uint32_t>(CountCodePoints(item.marker)) + 1;
            }
        }
        entry += item.itemText;
        if (read.marker != ItemMarker::None) SetColumns(read.id, {read.contentColumn, content});
        // The spans moved with the marker; the item text keeps its own.
        const size_t oldStart = line.text.size() - item.itemText.size();
        const size_t newStart = entry.size() - item.itemText.size();
        Spans spans;
        for (const Span& span : line.spans) {
            if (span.begin >= oldStart) spans.push_back({span.begin - oldStart + newStart, span.end - oldStart + newStart});
        }
        if (entry != line.text) line.text = store_->Keep(entry);
        line.innerBreak = entry.front() == u'\n';
        line.spans = std::move(spans);
    }

    void RecordUnchangedItem(const ListItem& item) {
        if (item.marker != ItemMarker::None) SetColumns(item.id, {item.contentColumn, item.contentColumn});
    }

    void SetColumns(uint32_t id, ItemColumns columns) {
        if (id >= columns_.size()) columns_.resize(id + 1);
        columns_[id] = columns;
    }

    const ItemColumns* Columns(uint32_t id) const { return id < columns_.size() ? &columns_[id] : nullptr; }

    ListStyle style_;
    TextStore* store_ = nullptr;        // of the document being written
    size_t next_ = 0;                   // the line being written
    DocumentLine* last_ = nullptr;      // the line of the answer written last
    bool lastAdded_ = false;            // an empty line was put in after it
    std::vector<Insertion> emptyLines_;
    std::vector<ItemColumns> columns_;  // by item id
    bool inList_ = false;
    bool wroteLineBreak_ = false;  // an "Emoji Only" item begins with a line break
    // The line break after the last line lies inside a code span: nothing may be appended there.
    bool lastBreakProtected_ = false;
};

}  // namespace

void NormalizeBulletLists(Document& document, ListStyle style) { ListWriter(style).Write(document); }

Text NormalizeBulletLists(const Text& text, ListStyle style) {
    Document document = ReadDocument(text);
    NormalizeBulletLists(document, style);
    return WriteDocument(document);
}

}  // namespace plumade
