#include "cleanup/bullet_lists.h"

#include <algorithm>
#include <vector>

#include "cleanup/line_kinds.h"
#include "cleanup/protected_spans.h"
#include "text/pattern.h"
#include "text/utf.h"

namespace plumade {
namespace {

// Markdown would join two consecutive ordinary lines; two trailing spaces keep
// the break, except around headings and code where it would show, before a
// list item, where it would only add an empty line to the item above, and
// around a link reference definition, which is no text.
bool TakesHardBreak(const DocumentLine& last, const DocumentLine& line) {
    return !IsBlank(line.text) && !IsBlank(last.text) && !last.role.code && last.role.kind != LineKind::Heading &&
           !last.role.referenceDefinition && !IsReferenceDefinitionLine(last.text) && !line.role.code &&
           !line.role.referenceDefinition && line.role.kind != LineKind::Heading && !IsListItemLine(line.text);
}

// Nothing but quote marks and white space.
bool IsBlankQuotedLine(TextView line) {
    for (const char16_t c : line) {
        if (c != u'>' && !IsWhiteSpace(c)) return false;
    }
    return true;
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

// A line the step writes as a list item, with what the list tells of its emoji.
enum class EmojiRole : uint8_t {
    None,        // a plain item
    Decoration,  // the same emoji leads every item of its level: the list style decides
    Content,     // emoji that tell the items apart: each stays at the start of its item's text
    Paragraph,   // an emoji line on its own, or over plain items as their label: no item at all
};

struct ItemLine {
    size_t index = 0;  // of the line in the document
    BulletMatch match;
    bool ledByEmoji = false;
    uint16_t depth = 0;  // of nesting, 0 at the top
    EmojiRole emoji = EmojiRole::None;
};

// What the step would take the line for: an item led by emoji, a plain item, or neither.
ItemLine MatchItem(const DocumentLine& line, size_t index) {
    // Nothing inside a display formula is a list item.
    ItemLine item;
    item.index = index;
    if (line.role.mathClosed && line.role.math != MathLine::None) return item;
    const BulletMatch emoji = MatchEmojiBullet(line.text);
    if (IsUnprotectedItem(emoji, line)) {
        item.match = emoji;
        item.ledByEmoji = true;
        return item;
    }
    const BulletMatch plain = MatchPlainBullet(line.text);
    if (IsUnprotectedItem(plain, line)) item.match = plain;
    return item;
}

// The next code point of an emoji marker from `at` on that tells one emoji
// from another, past variation selectors and skin tones; 0 at the end.
char32_t NextTellingCodePoint(TextView marker, size_t& at) {
    while (at < marker.size()) {
        const char16_t unit = marker[at++];
        if (unit == 0xFE0E || unit == 0xFE0F) continue;
        if (unit < 0xD800 || unit > 0xDBFF || at == marker.size()) return unit;
        const char32_t codePoint = 0x10000 + ((unit - 0xD800) << 10) + (marker[at++] - 0xDC00);
        if (codePoint < 0x1F3FB || codePoint > 0x1F3FF) return codePoint;
    }
    return 0;
}

// "✔️" and "✔", or a thumb in two skin tones, are the same mark.
bool SameEmoji(TextView a, TextView b) {
    size_t i = 0;
    size_t j = 0;
    for (;;) {
        const char32_t left = NextTellingCodePoint(a, i);
        if (left != NextTellingCodePoint(b, j)) return false;
        if (left == 0) return true;
    }
}

// Reads which lines are items and, list by list, what their emoji are. One
// list is a run of item lines with the lines nested in them (code included).
// A blank line between two items ends it unless the item after it is nested
// deeper than the list's first item, or both are led by emoji, or neither is:
// an emoji line set apart from plain items by a blank line stands on its own.
class ListReader {
public:
    std::vector<ItemLine> Read(const std::vector<DocumentLine>& lines) {
        for (size_t i = 0; i < lines.size(); ++i) {
            FetchAhead(lines, i);
            const DocumentLine& line = lines[i];
            if (line.continuesSpan || line.role.nestedCode) continue;
            const uint16_t depth = RecordDepth(line.role.item);
            ItemLine item = MatchItem(line, i);
            if (item.match.matched) {
                item.depth = depth;
                const bool joins = listOpen_ && (!blankSince_ || depth > listDepth_ ||
                                                 item.ledByEmoji == lastOuterLedByEmoji_);
                if (!joins) EndList();
                if (!listOpen_) listDepth_ = depth;
                if (depth <= listDepth_) lastOuterLedByEmoji_ = item.ledByEmoji;
                items_.push_back(item);
                listOpen_ = true;
                blankSince_ = false;
            } else if (IsBlank(line.text)) {
                blankSince_ = true;
            } else {
                EndList();
            }
        }
        EndList();
        return std::move(items_);
    }

private:
    // Each item's nesting depth by its id, for the items nested under it.
    uint16_t RecordDepth(const ListItem& item) {
        if (item.marker == ItemMarker::None) return 0;
        const auto parent = static_cast<size_t>(item.parent);
        const uint16_t depth =
            item.parent >= 0 && parent < depths_.size() ? static_cast<uint16_t>(depths_[parent] + 1) : 0;
        if (item.id >= depths_.size()) depths_.resize(item.id + 1);
        depths_[item.id] = depth;
        return depth;
    }

    // The emoji of one level are decoration when two or more items lie there
    // and the same emoji leads every one of them.
    struct Level {
        size_t items = 0;
        bool sameEmoji = true;
        TextView emoji;
    };

    // An emoji line that opens its list, with no items nested under it and no
    // other line of the list led by emoji, is a line on its own or a label
    // over plain items: a paragraph.
    bool OpensWithLabel(size_t end) const {
        const auto ledByEmoji = [](const ItemLine& item) { return item.ledByEmoji; };
        const auto first = items_.begin() + static_cast<std::ptrdiff_t>(listBegin_);
        const auto after = first + 1;
        return ledByEmoji(*first) && (end - listBegin_ == 1 || after->depth <= first->depth) &&
               std::none_of(after, items_.end(), ledByEmoji);
    }

    void EndList() {
        const size_t end = items_.size();
        if (listOpen_ && OpensWithLabel(end)) {
            items_[listBegin_].emoji = EmojiRole::Paragraph;
        } else if (listOpen_) {
            levels_.clear();
            for (size_t k = listBegin_; k < end; ++k) {
                const ItemLine& item = items_[k];
                if (item.depth >= levels_.size()) levels_.resize(item.depth + 1);
                Level& level = levels_[item.depth];
                if (level.items == 0) level.emoji = item.match.marker;
                level.sameEmoji = level.sameEmoji && item.ledByEmoji && SameEmoji(level.emoji, item.match.marker);
                ++level.items;
            }
            for (size_t k = listBegin_; k < end; ++k) {
                ItemLine& item = items_[k];
                if (!item.ledByEmoji) continue;
                const Level& level = levels_[item.depth];
                item.emoji = level.items > 1 && level.sameEmoji ? EmojiRole::Decoration : EmojiRole::Content;
            }
        }
        listBegin_ = end;
        listOpen_ = false;
        blankSince_ = false;
    }

    std::vector<ItemLine> items_;
    std::vector<uint16_t> depths_;  // by item id
    std::vector<Level> levels_;     // of the list being ended, by depth
    size_t listBegin_ = 0;          // the first item of the list being read
    bool listOpen_ = false;
    bool blankSince_ = false;  // a blank line since the list's last item
    uint16_t listDepth_ = 0;             // of the list's first item
    bool lastOuterLedByEmoji_ = false;  // the list's last item not nested deeper than its first
};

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
        const std::vector<ItemLine> items = ListReader().Read(lines);
        auto item = items.begin();
        for (size_t i = 0; i < lines.size(); ++i) {
            FetchAhead(lines, i);
            next_ = i;
            const bool isItem = item != items.end() && item->index == i;
            WriteLine(lines[i], isItem ? &*item++ : nullptr);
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
    void WriteLine(DocumentLine& line, const ItemLine* item) {
        const bool breakProtected = line.breakInSpan;
        // Code and the lines of a code span begun above pass as they stand; code
        // inside a list item keeps the list going.
        if (line.continuesSpan || line.role.nestedCode) {
            lastBreakProtected_ = breakProtected;
            return;
        }
        if (item && item->emoji != EmojiRole::Paragraph) {
            WriteItem(line, *item);
            quotedItemAbove_ = false;  // the step's items stand outside quotes
            lastBreakProtected_ = breakProtected;
            return;
        }
        RecordUnchangedItem(line.role.item);
        if (inList_) {
            inList_ = false;
            EnsureBlankLine();  // the empty line after the list
        }
        if (StartsQuotedList(line)) AddEmptyQuotedLine(line.role.quoteDepth);
        if (!lastBreakProtected_ && LastIsText() && TakesHardBreak(*last_, line)) {
            last_->text = store_->Keep(Text(last_->text) + u"  ");
        }
        const bool quotedItem = quotedItemAbove_ || line.role.item.marker != ItemMarker::None;
        quotedItemAbove_ = line.role.quoteDepth > 0 && quotedItem && !IsBlankQuotedLine(line.text);
        lastBreakProtected_ = breakProtected;
    }

    // A bullet item right under a quoted paragraph line, in the same quote:
    // the converter would read it as more of the paragraph.
    bool StartsQuotedList(const DocumentLine& line) const {
        const uint8_t depth = line.role.quoteDepth;
        return depth > 0 && line.role.item.marker == ItemMarker::Bullet && !quotedItemAbove_ && LastIsText() &&
               last_->role.quoteDepth == depth && !last_->role.code && !IsBlankQuotedLine(last_->text);
    }

    void AddEmptyQuotedLine(uint8_t depth) {
        emptyLines_.push_back({next_, AddedLine(store_->Keep(Text(depth, u'>')))});
        lastAdded_ = true;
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
    void WriteItem(DocumentLine& line, const ItemLine& itemLine) {
        const BulletMatch& item = itemLine.match;
        const bool emoji = itemLine.ledByEmoji;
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
            if (emoji && (style_ == ListStyle::KeepEmoji || itemLine.emoji == EmojiRole::Content)) {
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
    bool quotedItemAbove_ = false;  // a quoted item since the last blank quoted line
    // The line break after the last line lies inside a code span: nothing may be appended there.
    bool lastBreakProtected_ = false;
};

}  // namespace

void NormalizeBulletLists(Document& document, ListStyle style) { ListWriter(style).Write(document); }

}  // namespace plumade
