#pragma once
// The answer as the clean-up steps rewrite it: its lines, each with the role
// the structure reading gave it and the protected spans inside it. The steps
// change, add and drop lines and carry the roles along, so the structure is
// read once per clean-up run.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "cleanup/answer_structure.h"
#include "cleanup/protected_spans.h"
#include "text/text.h"

namespace plumade {

// The spans of one line. Most lines have none, so the spans are held apart
// and a line without them pays one pointer.
class LineSpans {
public:
    LineSpans() = default;
    LineSpans(const LineSpans& other) { *this = other; }
    LineSpans& operator=(const LineSpans& other) {
        spans_ = other.spans_ ? std::make_unique<Spans>(*other.spans_) : nullptr;
        return *this;
    }
    LineSpans(LineSpans&&) = default;
    LineSpans& operator=(LineSpans&&) = default;
    LineSpans& operator=(Spans spans) {
        spans_ = spans.empty() ? nullptr : std::make_unique<Spans>(std::move(spans));
        return *this;
    }

    const Spans& all() const;
    bool empty() const { return !spans_; }
    size_t size() const { return spans_ ? spans_->size() : 0; }
    const Span& operator[](size_t index) const { return (*spans_)[index]; }
    const Span& front() const { return spans_->front(); }
    const Span& back() const { return spans_->back(); }
    Spans::const_iterator begin() const { return all().begin(); }
    Spans::const_iterator end() const { return all().end(); }
    void push_back(Span span) {
        if (!spans_) spans_ = std::make_unique<Spans>();
        spans_->push_back(span);
    }
    void clear() { spans_.reset(); }

private:
    std::unique_ptr<Spans> spans_;  // null when there are none
};

// A line's place in the answer as read: its line number there, or none for a
// line a step added.
inline constexpr uint32_t kAddedLine = UINT32_MAX;

struct DocumentLine {
    // A view into the answer or into the texts the steps wrote, so that a line
    // no step changes is never copied. A step may leave a line break inside it
    // (the "Emoji Only" items).
    TextView text;
    LineRole role;
    bool continuesSpan = false;  // begins inside a span that began on an earlier line
    bool breakInSpan = false;    // the line break after it lies inside a span
    bool innerBreak = false;     // a step left a line break inside it
    LineSpans spans;             // code spans and link syntax in the line, counted from its start
    uint32_t origin = kAddedLine;  // the line of the answer it was read from
};

// Whether the line is the answer's own text, which steps may rewrite: no code,
// and not the rest of a code span or link begun on an earlier line.
inline bool IsFreeText(const DocumentLine& line) { return !line.role.code && !line.continuesSpan; }

// The texts the steps write, each kept in place for as long as the document
// lives; they go into large blocks, one after another, instead of one
// allocation per line.
class TextStore {
public:
    TextView Keep(TextView text);

private:
    std::vector<std::unique_ptr<char16_t[]>> blocks_;
    char16_t* free_ = nullptr;  // the unused end of the last block
    size_t freeSize_ = 0;
};

// What kind of change a step makes, as the window marks and counts it.
struct ChangeKind {
    const char* one;   // "formula"
    const char* many;  // "formulas"
    const char* hint;  // what hovering a mark says; "%1" stands for what the text becomes
};

// A change the clean-up made to the answer: its code units [begin, end)
// became `becomes` (white space at both ends trimmed). Changes of white space
// alone (hard line breaks, blank lines, indentation) have no kind.
struct Change {
    size_t begin = 0;
    size_t end = 0;
    const ChangeKind* kind = nullptr;
    Text becomes;
};

// A line written anew from its text and insertions: the text is copied up to
// each place, the line's spans moving along, new text and spans go in between.
// The insertions must lie outside the line's spans, in order.
class LineRewrite {
public:
    explicit LineRewrite(const DocumentLine& line) : line_(line) {}
    void CopyUpTo(size_t to);
    void Skip(size_t length) { copied_ += length; }
    void Write(TextView text) { out_ += text; }
    // A span of the new text, from `begin` (a size() taken before) to here.
    void AddSpanFrom(size_t begin) { spans_.push_back({begin, out_.size()}); }
    size_t size() const { return out_.size(); }
    // The rest of the line copied; the line takes the new text and spans.
    void Finish(DocumentLine& line, TextStore& written);

private:
    const DocumentLine& line_;
    Text out_;
    Spans spans_;
    size_t copied_ = 0;
    size_t nextSpan_ = 0;
};

struct Document {
    std::vector<DocumentLine> lines;
    std::vector<OpenFence> openFences;  // line numbers as read
    bool endsWithBreak = true;          // whether CR LF follows the last line too
    bool innerLineBreaks = false;       // a step left a line break inside a line
    size_t answerSize = 0;              // the length of the text the lines were read from
    TextStore written;                  // what the lines that steps changed view
    std::vector<Change> changes;        // in the order the steps made them; kept only when asked for
};

// The lines view the text, which must outlive the document.
Document ReadDocument(const Text& text);
Document ReadDocument(Text&& text) = delete;
// The lines joined by CR LF.
Text WriteDocument(const Document& document);

// A line a step puts in front of the line at index `before` (the number of
// lines puts it at the end).
struct Insertion {
    size_t before;
    DocumentLine line;
};
// Puts the insertions, in the order of `before`, among the lines; each line
// moves once, and no second list of lines is built.
void InsertLines(std::vector<DocumentLine>& lines, std::vector<Insertion> insertions);

// Asks for the text of the line a few places after `i` to be fetched, in loops
// that read the start of every line: the lines lie in order in memory, their
// texts do not, and in a large answer waiting for each text in turn costs more
// than reading it.
inline void FetchAhead(const std::vector<DocumentLine>& lines, size_t i) {
    constexpr size_t kAhead = 16;
    if (i + kAhead < lines.size()) __builtin_prefetch(lines[i + kAhead].text.data());
}

// Moves the line at `from` to `to` (not after it), as a step that drops lines
// packs the ones it keeps.
void MoveLine(std::vector<DocumentLine>& lines, size_t from, size_t to);

// Lines holding a line break of their own become lines of their own, as
// cutting the text again would make them. Only the lines a step marked are
// cut, so the text of the others is not read again.
void SplitInnerLineBreaks(Document& document);

// The line's text with each stretch between its spans rewritten; the spans move along.
void RewriteOutsideSpans(DocumentLine& line, TextStore& store, const std::function<Text(TextView)>& rewrite);

// The line without its first `count` code units; the spans move along, and
// the callers never cut into one.
void EraseFront(DocumentLine& line, size_t count);

// A line a step adds: ordinary text, nothing protected. The text must stay in
// place as long as the document: a literal, a part of the answer, or kept in
// the document's store.
DocumentLine AddedLine(TextView text);

}  // namespace plumade
