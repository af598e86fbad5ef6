#include "cleanup/deep_nesting.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "cleanup/link_labels.h"

namespace plumade {
namespace {

// How each opener is written as text. "\[" would open a display formula, so
// brackets become character references; "<" too, as a backslash before it
// is no escape in Pandoc's Markdown.
constexpr TextView kOpenBracketAsText = u"&#91;";
constexpr TextView kCloseBracketAsText = u"&#93;";
constexpr TextView kLessThanAsText = u"&lt;";
constexpr TextView kOpenParenthesisAsText = u"&#40;";
constexpr TextView kBackslash = u"\\";

struct Place {
    size_t line;
    size_t at;
};

// A "[" and the "]" that closes it.
struct BracketGroup {
    Place open;
    Place close;
};

// What an opener that Pandoc reads on to the end of its paragraph waits for.
enum Closer { kFormulaParenthesis, kFormulaBracket, kCommentEnd, kTagEnd, kLinkTargetEnd, kCloserCount };

// An opener, and how it is written as text when its closer never comes.
struct Waiting {
    Place place;
    size_t length;
    TextView asText;
};

// `length` code units at `place` give way to `replacement` (none: it goes in front).
struct Edit {
    Place place;
    size_t length;
    TextView replacement;
};

// Elements that never hold anything, so have no closing tag to wait for.
bool IsVoidElement(const Text& lowerCaseName) {
    static constexpr TextView kVoid[] = {u"area", u"base", u"br",   u"col",   u"embed",  u"hr",    u"img",
                                         u"input", u"link", u"meta", u"param", u"source", u"track", u"wbr"};
    return std::find(std::begin(kVoid), std::end(kVoid), TextView(lowerCaseName)) != std::end(kVoid);
}

// The first place at or after a given one where a line holds what is looked
// for. The places asked about only move forward, so the line is read once
// however many openers wait for the same closer.
class ForwardSearch {
public:
    ForwardSearch(TextView text, std::function<bool(TextView, size_t)> matches)
        : text_(text), matches_(std::move(matches)) {}

    size_t From(size_t from) {
        if (searched_ && (found_ == TextView::npos || found_ >= from)) return found_;
        searched_ = true;
        found_ = TextView::npos;
        for (size_t i = from; i < text_.size(); ++i) {
            if (matches_(text_, i)) {
                found_ = i;
                break;
            }
        }
        return found_;
    }

private:
    TextView text_;
    std::function<bool(TextView, size_t)> matches_;
    bool searched_ = false;
    size_t found_ = TextView::npos;
};

bool IsGreaterThan(TextView text, size_t i) { return text[i] == u'>'; }

// A "$" that can close a formula, as Pandoc reads "$...$": after something
// other than white space, and not before a digit.
bool ClosesFormula(TextView text, size_t i) {
    return text[i] == u'$' && i > 0 && !IsWhiteSpace(text[i - 1]) && !IsBackslashEscaped(text, i) &&
           !(i + 1 < text.size() && IsAsciiDigit(text[i + 1]));
}

// "<name ...>" or "</name>" at `at`, on one line; `tagEnds` finds its ">".
struct Tag {
    Text name;  // lower case
    bool closing = false;
    bool selfClosing = false;
    size_t end = 0;  // its ">"
};

std::optional<Tag> ReadTag(TextView text, size_t at, ForwardSearch& tagEnds) {
    Tag tag;
    size_t i = at + 1;
    if (i < text.size() && text[i] == u'/') {
        tag.closing = true;
        ++i;
    }
    const size_t nameBegin = i;
    if (i >= text.size() || !IsAsciiLetter(text[i])) return std::nullopt;
    while (i < text.size() && (IsAsciiLetter(text[i]) || IsAsciiDigit(text[i]) || text[i] == u'-')) ++i;
    if (i >= text.size() || !(IsWhiteSpace(text[i]) || text[i] == u'>' || text[i] == u'/')) return std::nullopt;
    const size_t end = tagEnds.From(i);
    if (end == TextView::npos) return std::nullopt;
    for (size_t k = nameBegin; k < i; ++k) {
        const char16_t c = text[k];
        tag.name += c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
    }
    tag.selfClosing = text[end - 1] == u'/';
    tag.end = end;
    return tag;
}

// Where a formula that opens with the "$" at `at` ends on its line, as Pandoc
// reads "$...$" and "$$...$$"; nothing when the "$" opens none.
std::optional<size_t> InlineMathEnd(TextView text, size_t at, ForwardSearch& formulaEnds) {
    if (at + 1 < text.size() && text[at + 1] == u'$') {
        // Each "$$" closes the one before, so only the last searches to the end.
        const size_t close = text.find(u"$$", at + 2);
        if (close == TextView::npos) return std::nullopt;
        return close + 2;
    }
    if (at + 1 >= text.size() || IsWhiteSpace(text[at + 1])) return std::nullopt;
    const size_t close = formulaEnds.From(at + 2);
    if (close == TextView::npos) return std::nullopt;
    return close + 1;
}

// Pandoc reads an "&" as a character reference's start, looking on to the
// ";" or the white space that ends its word: a word of thousands of "&" took
// it seconds. An "&" whose word goes on past the longest reference's length
// without a ";" starts none, and is text.
constexpr size_t kLongestReference = 32;

bool StartsNoReference(TextView text, size_t at) {
    const size_t end = std::min(text.size(), at + kLongestReference);
    for (size_t i = at + 1; i < end; ++i) {
        if (text[i] == u';' || IsWhiteSpace(text[i])) return false;
    }
    return end < text.size();
}

bool IsHeading(const DocumentLine& line) { return FirstNonWhiteSpace(line.text) == u'#'; }

// A line that starts a block of its own, whose brackets and spans the
// lines before cannot close.
bool StartsBlock(const DocumentLine& line) { return line.role.item.marker != ItemMarker::None || IsHeading(line); }

// Where the marker of a list item's first line begins, after its
// indentation and quote marks.
size_t ItemMarkerAt(TextView text) {
    size_t at = 0;
    while (at < text.size() && (IsWhiteSpace(text[at]) || text[at] == u'>')) ++at;
    return at;
}

// Reads the answer's free text once, noting each opener still waiting for its
// closer, and collects the edits that make the ones past the limits text.
class NestingScanner {
public:
    explicit NestingScanner(Document& document) : document_(document) {}

    void Run() {
        for (size_t i = 0; i < document_.lines.size(); ++i) {
            const DocumentLine& line = document_.lines[i];
            if (line.role.code || line.role.math != MathLine::None || IsBlank(line.text)) {
                EndBlock();
                continue;
            }
            if (StartsBlock(line)) EndBlock();
            EscapeDeepQuote(i);
            EscapeDeepListItem(i);
            ScanInline(i);
            if (IsHeading(line)) EndBlock();
        }
        EndBlock();
        for (auto& [name, open] : tags_) EscapeEach(open, 1, kLessThanAsText);
        if (openBrackets_ > kManyBrackets) EscapeGroupsThatLinkNowhere();
        ApplyEdits();
    }

private:
    void Escape(Place place, size_t length, TextView replacement) { edits_.push_back({place, length, replacement}); }
    void EscapeEach(const std::vector<Place>& places, size_t length, TextView replacement) {
        for (const Place& place : places) Escape(place, length, replacement);
    }

    // What the block leaves open is text.
    void EndBlock() {
        EscapeEach(brackets_, 1, kOpenBracketAsText);
        EscapeEach(spans_, 1, kLessThanAsText);
        brackets_.clear();
        spans_.clear();
        for (std::vector<Waiting>& openers : waiting_) {
            for (const Waiting& opener : openers) Escape(opener.place, opener.length, opener.asText);
            openers.clear();
        }
    }

    // The quote mark past the deepest level, and all after it, read as text.
    void EscapeDeepQuote(size_t i) {
        const TextView text = document_.lines[i].text;
        size_t level = 0;
        for (size_t at = 0; at < text.size() && (text[at] == u'>' || text[at] == u' ' || text[at] == u'\t'); ++at) {
            if (text[at] != u'>') continue;
            if (++level > kDeepestBlocks) {
                Escape({i, at}, 0, kBackslash);
                return;
            }
        }
    }

    void EscapeDeepListItem(size_t i) {
        const ListItem& item = document_.lines[i].role.item;
        if (item.marker == ItemMarker::None) return;
        const auto parent = itemDepths_.find(item.parent);
        const size_t depth = parent == itemDepths_.end() ? 1 : parent->second + 1;
        itemDepths_[item.id] = depth;
        if (depth <= kDeepestBlocks || item.marker == ItemMarker::Emoji) return;
        // "\-" and "1\." are a hyphen and a number, not a list item.
        const TextView text = document_.lines[i].text;
        size_t at = ItemMarkerAt(text);
        while (at < text.size() && IsAsciiDigit(text[at])) ++at;
        Escape({i, at}, 0, kBackslash);
    }

    void ScanInline(size_t i) {
        const DocumentLine& line = document_.lines[i];
        const TextView text = line.text;
        ForwardSearch tagEnds(text, IsGreaterThan);
        ForwardSearch formulaEnds(text, ClosesFormula);
        size_t nextSpan = 0;
        for (size_t at = 0; at < text.size(); ++at) {
            while (nextSpan < line.spans.size() && line.spans[nextSpan].end <= at) ++nextSpan;
            if (nextSpan < line.spans.size() && line.spans[nextSpan].begin <= at) {
                at = line.spans[nextSpan].end - 1;
                continue;
            }
            const char16_t c = text[at];
            if (c != u'[' && c != u']' && c != u'`' && c != u'<' && c != u'$' && c != u'\\' && c != u'>' &&
                c != u')' && c != u'&') {
                continue;
            }
            if (IsBackslashEscaped(text, at)) continue;
            if (c == u'&') {
                // In "\(...\)" an "&" is the formula's own.
                if (waiting_[kFormulaParenthesis].empty() && waiting_[kFormulaBracket].empty() &&
                    StartsNoReference(text, at)) {
                    Escape({i, at}, 0, kBackslash);
                }
            } else if (c == u'\\') {
                ReadBackslash({i, at}, text);
            } else if (c == u'>') {
                waiting_[kTagEnd].clear();
                if (at >= 2 && text.substr(at - 2, 2) == u"--") waiting_[kCommentEnd].clear();
            } else if (c == u'$') {
                if (const std::optional<size_t> end = InlineMathEnd(text, at, formulaEnds)) at = *end - 1;
            } else if (c == u'[') {
                brackets_.push_back({i, at});
                ++openBrackets_;
            } else if (c == u')') {
                waiting_[kLinkTargetEnd].clear();
            } else if (c == u']') {
                CloseBracket({i, at});
                // "[text](" reads on to its ")" as a link's target.
                if (at + 1 < text.size() && text[at + 1] == u'(') {
                    waiting_[kLinkTargetEnd].push_back({{i, at + 1}, 1, kOpenParenthesisAsText});
                }
            } else if (c == u'`') {
                // The structure reading found every code span: this backtick opens none.
                Escape({i, at}, 0, kBackslash);
            } else if (const std::optional<Tag> tag = ReadTag(text, at, tagEnds)) {
                ReadTagAt({i, at}, *tag);
                at = tag->end;  // its attributes are the tag's own
            } else {
                WaitForTagEnd({i, at}, text);
            }
        }
    }

    // "\(" and "\[" open formulas that Pandoc reads on to "\)" and "\]".
    void ReadBackslash(Place place, TextView text) {
        if (place.at + 1 >= text.size()) return;
        switch (text[place.at + 1]) {
            case u'(': waiting_[kFormulaParenthesis].push_back({place, 2, kOpenParenthesisAsText}); break;
            case u'[': waiting_[kFormulaBracket].push_back({place, 2, kOpenBracketAsText}); break;
            case u')': waiting_[kFormulaParenthesis].clear(); break;
            case u']': waiting_[kFormulaBracket].clear(); break;
            default: break;
        }
    }

    // A "<" that may open a tag, a comment or an autolink once a ">" follows.
    void WaitForTagEnd(Place place, TextView text) {
        const TextView rest = text.substr(place.at + 1);
        if (rest.substr(0, 3) == u"!--") {
            waiting_[kCommentEnd].push_back({place, 1, kLessThanAsText});
        } else if (!rest.empty() && (IsAsciiLetter(rest[0]) || rest[0] == u'/' || rest[0] == u'!' || rest[0] == u'?')) {
            waiting_[kTagEnd].push_back({place, 1, kLessThanAsText});
        }
    }

    void CloseBracket(Place close) {
        if (brackets_.empty()) return;
        const Place open = brackets_.back();
        const size_t depth = brackets_.size();
        brackets_.pop_back();
        if (depth <= kDeepestBrackets) {
            groups_.push_back({open, close});
            return;
        }
        Escape(open, 1, kOpenBracketAsText);
        Escape(close, 1, kCloseBracketAsText);
    }

    void EscapeGroupsThatLinkNowhere() {
        const std::unordered_set<Text> labels = LinkLabelKeys(document_);
        for (const BracketGroup& group : groups_) {
            if (MayBeLink(group, labels)) continue;
            Escape(group.open, 1, kOpenBracketAsText);
            Escape(group.close, 1, kCloseBracketAsText);
        }
    }

    // Whether Pandoc may read the group as a link, an image, a span with
    // attributes, a footnote, a citation or a task list's box.
    bool MayBeLink(const BracketGroup& group, const std::unordered_set<Text>& labels) const {
        const TextView openLine = document_.lines[group.open.line].text;
        const TextView closeLine = document_.lines[group.close.line].text;
        const size_t after = group.close.at + 1;
        if (after < closeLine.size() && TextView(u"([{:").find(closeLine[after]) != TextView::npos) return true;
        if (group.open.at > 0 && openLine[group.open.at - 1] == u']') return true;  // "[text][ref]"
        const Text inside = TextBetween(group.open, group.close);
        if (inside == u" " || inside == u"x" || inside == u"X") return true;
        if ((!inside.empty() && inside[0] == u'^') || inside.find(u'@') != Text::npos) return true;
        return labels.count(LinkLabelKey(inside)) > 0;
    }

    // The text after `from` and before `to`, its lines joined by LF.
    Text TextBetween(Place from, Place to) const {
        if (from.line == to.line) return Text(document_.lines[from.line].text.substr(from.at + 1, to.at - from.at - 1));
        Text text(document_.lines[from.line].text.substr(from.at + 1));
        for (size_t line = from.line + 1; line < to.line; ++line) text.append(u"\n").append(document_.lines[line].text);
        return text.append(u"\n").append(document_.lines[to.line].text.substr(0, to.at));
    }

    // A span lives in its paragraph; the other elements may hold blocks.
    void ReadTagAt(Place place, const Tag& tag) {
        if (tag.selfClosing || IsVoidElement(tag.name)) return;
        std::vector<Place>& open = tag.name == u"span" ? spans_ : tags_[tag.name];
        if (!tag.closing) {
            open.push_back(place);
            return;
        }
        if (open.empty()) return;
        const size_t depth = open.size();
        const Place opening = open.back();
        open.pop_back();
        if (depth <= kDeepestBlocks) return;
        Escape(opening, 1, kLessThanAsText);
        Escape(place, 1, kLessThanAsText);
    }

    void ApplyEdits() {
        std::sort(edits_.begin(), edits_.end(), [](const Edit& a, const Edit& b) {
            return a.place.line != b.place.line ? a.place.line < b.place.line : a.place.at < b.place.at;
        });
        for (size_t first = 0; first < edits_.size();) {
            size_t last = first;
            while (last < edits_.size() && edits_[last].place.line == edits_[first].place.line) ++last;
            ApplyToLine(document_.lines[edits_[first].place.line], first, last);
            first = last;
        }
    }

    // The edits [first, last) of one line; they all lie outside its spans, which move along.
    void ApplyToLine(DocumentLine& line, size_t first, size_t last) {
        LineRewrite rewrite(line);
        for (size_t k = first; k < last; ++k) {
            rewrite.CopyUpTo(edits_[k].place.at);
            rewrite.Write(edits_[k].replacement);
            rewrite.Skip(edits_[k].length);
        }
        rewrite.Finish(line, document_.written);
    }

    Document& document_;
    std::vector<Edit> edits_;
    std::vector<Place> brackets_;                   // the block's open "[", innermost last
    std::vector<Place> spans_;                      // the block's open <span> tags
    std::array<std::vector<Waiting>, kCloserCount> waiting_;  // the block's openers, by what would close them
    std::vector<BracketGroup> groups_;              // the answer's groups no deeper than the limit
    size_t openBrackets_ = 0;                       // every "[" of the answer's text
    std::map<Text, std::vector<Place>> tags_;       // the answer's other open tags, by name
    std::unordered_map<int64_t, size_t> itemDepths_;  // each list item's level, by id
};

}  // namespace

void EscapeDeepNesting(Document& document) { NestingScanner(document).Run(); }

}  // namespace plumade
