#include "bullet_lists.h"

#include <vector>

#include "line_kinds.h"
#include "pattern.h"
#include "protected_spans.h"

namespace plumade {
namespace {

bool IsHeadingOrFence(const Text& line) {
    return IsHeadingLine(line) || IsFenceLine(line);
}

// Markdown would join two consecutive ordinary lines; two trailing spaces keep
// the break, except around headings and code where it would show, before a
// list item, where it would only add an empty line to the item above, and
// around a link reference definition, which is no text.
bool TakesHardBreak(const std::vector<DocumentLine>& output, const DocumentLine& line) {
    if (output.empty()) return false;
    const DocumentLine& last = output.back();
    return !IsBlank(line.text) && !IsBlank(last.text) && !last.role.code && !IsHeadingOrFence(last.text) &&
           !last.role.referenceDefinition && !IsReferenceDefinitionLine(last.text) && !line.role.code &&
           !line.role.referenceDefinition && !IsHeadingOrFence(line.text) && !IsListItemLine(line.text);
}

// An item marker that is (part of) code or link syntax leaves the line ordinary.
BulletMatch UnprotectedItem(const BulletMatch& item, const DocumentLine& line) {
    if (!item.matched) return item;
    const size_t markerBegin = line.text.size() - TrimLeft(line.text).size();
    for (const Span& span : line.spans) {
        if (span.begin < markerBegin + item.marker.size() && span.end > markerBegin) return {};
    }
    return item;
}

size_t CodePoints(const Text& text) {
    size_t count = 0;
    for (const char16_t unit : text) count += (unit >= 0xDC00 && unit <= 0xDFFF) ? 0 : 1;
    return count;
}

// Where an item's content begins once its marker is written anew.
struct ItemColumns {
    uint32_t before = 0;  // as the answer wrote it
    uint32_t after = 0;   // as the step writes it
};

class ListWriter {
public:
    explicit ListWriter(ListStyle style) : style_(style) {}

    void Write(Document& document) {
        output_.reserve(document.lines.size() + document.lines.size() / 8);
        for (DocumentLine& line : document.lines) WriteLine(std::move(line));
        if (inList_) output_.push_back(AddedLine(Text()));
        document.lines = std::move(output_);
        document.endsWithBreak = true;
    }

private:
    void WriteLine(DocumentLine line) {
        const bool breakProtected = line.breakInSpan;
        // Code and the lines of a code span begun above pass as they stand; code
        // inside a list item keeps the list going.
        if (line.continuesSpan || line.role.nestedCode) {
            Keep(std::move(line), breakProtected);
            return;
        }
        // Nothing inside a display formula is a list item.
        const bool inFormula = line.role.mathClosed && line.role.math != MathLine::None;
        const BulletMatch emojiItem = inFormula ? BulletMatch() : UnprotectedItem(MatchEmojiBullet(line.text), line);
        const BulletMatch plainItem =
            inFormula || emojiItem.matched ? BulletMatch() : UnprotectedItem(MatchPlainBullet(line.text), line);
        if (emojiItem.matched || plainItem.matched) {
            WriteItem(std::move(line), emojiItem.matched ? emojiItem : plainItem, emojiItem.matched);
            lastBreakProtected_ = breakProtected;
            return;
        }
        RecordUnchangedItem(line.role.item);
        if (inList_) {
            inList_ = false;
            EnsureBlankLine();  // the empty line after the list
        }
        if (!lastBreakProtected_ && TakesHardBreak(output_, line)) AppendHardBreak(output_.back());
        Keep(std::move(line), breakProtected);
    }

    void Keep(DocumentLine line, bool breakProtected) {
        output_.push_back(std::move(line));
        lastBreakProtected_ = breakProtected;
    }

    static void AppendHardBreak(DocumentLine& line) { line.text += u"  "; }

    void EnsureBlankLine() {
        if (!output_.empty() && !IsBlank(output_.back().text)) output_.push_back(AddedLine(Text()));
    }

    // A nested item keeps its indentation relative to the item above it; a
    // top-level one starts at the margin, with an empty line before its list.
    void WriteItem(DocumentLine line, const BulletMatch& item, bool emoji) {
        const ListItem& read = line.role.item;
        const ItemColumns* parent = read.parent >= 0 ? Columns(static_cast<uint32_t>(read.parent)) : nullptr;
        uint32_t indent = 0;
        if (parent) {
            indent = parent->after + (read.markerColumn > parent->before ? read.markerColumn - parent->before : 0);
        } else if (!inList_) {
            EnsureBlankLine();
            inList_ = true;
        }
        const Text margin(indent, u' ');
        Text entry;
        uint32_t content = indent + 2;
        if (emoji && style_ == ListStyle::EmojiOnly) {
            // The lone LF makes the item a paragraph of its own once the text is cut into lines again.
            entry = u"\n" + margin + item.marker + u" " + item.itemText;
            content = indent + static_cast<uint32_t>(CodePoints(item.marker)) + 1;
        } else if (emoji && style_ == ListStyle::KeepEmoji) {
            entry = margin + u"* " + item.marker + u" " + item.itemText;
            content = indent + 2 + static_cast<uint32_t>(CodePoints(item.marker)) + 1;
        } else {
            entry = margin + u"* " + item.itemText;
        }
        if (read.marker != ItemMarker::None) SetColumns(read.id, {read.contentColumn, content});
        // The spans moved with the marker; the item text keeps its own.
        const size_t oldStart = line.text.size() - item.itemText.size();
        const size_t newStart = entry.size() - item.itemText.size();
        Spans spans;
        for (const Span& span : line.spans) {
            if (span.begin >= oldStart) spans.push_back({span.begin - oldStart + newStart, span.end - oldStart + newStart});
        }
        line.text = std::move(entry);
        line.spans = std::move(spans);
        output_.push_back(std::move(line));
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
    std::vector<DocumentLine> output_;
    std::vector<ItemColumns> columns_;  // by item id
    bool inList_ = false;
    // The line break after the last line lies inside a code span: nothing may be appended there.
    bool lastBreakProtected_ = false;
};

}  // namespace

void EnsureBlankLineBeforeList(LineList& output) {
    if (output.Count() > 0 && !IsBlank(output.Last())) output.Add(Text());
}

void NormalizeBulletLists(Document& document, ListStyle style) { ListWriter(style).Write(document); }

Text NormalizeBulletLists(const Text& text, ListStyle style) {
    Document document = ReadDocument(text);
    NormalizeBulletLists(document, style);
    return WriteDocument(document);
}

}  // namespace plumade
