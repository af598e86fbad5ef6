#include "document.h"

#include <utility>

#include "line_list.h"

namespace plumade {

Document ReadDocument(const Text& text) {
    AnswerStructure structure = ReadStructure(text);
    Document document;
    document.openFences = std::move(structure.openFences);
    document.lines.reserve(structure.lines.size());
    for (const LineRole& role : structure.lines) {
        DocumentLine line;
        line.text = text.substr(role.range.begin, role.range.end - role.range.begin);
        line.role = role;
        line.spans = SpansWithin(structure.spans, role.range.begin, role.range.end);
        line.continuesSpan = ContinuesSpan(structure.spans, role.range.begin);
        line.breakInSpan = ContinuesSpan(structure.spans, role.range.end);
        document.lines.push_back(std::move(line));
    }
    return document;
}

Text WriteDocument(const Document& document) {
    size_t total = 0;
    for (const DocumentLine& line : document.lines) total += line.text.size() + 2;
    Text text;
    text.reserve(total);
    for (size_t i = 0; i < document.lines.size(); ++i) {
        text += document.lines[i].text;
        if (i + 1 < document.lines.size() || document.endsWithBreak) text += u"\r\n";
    }
    return text;
}

void CloseOpenFences(Document& document) {
    if (document.openFences.empty()) return;
    std::vector<DocumentLine> lines;
    lines.reserve(document.lines.size() + document.openFences.size());
    auto fence = document.openFences.begin();
    for (size_t i = 0; i < document.lines.size(); ++i) {
        lines.push_back(std::move(document.lines[i]));
        if (fence == document.openFences.end() || fence->lastLine != i) continue;
        DocumentLine closing = AddedLine(fence->closingFence);
        closing.role.code = true;
        closing.role.nestedCode = lines.back().role.nestedCode;
        lines.back().breakInSpan = false;
        lines.push_back(std::move(closing));
        // The blank lines after the block's last line are no longer inside it.
        for (size_t j = i + 1; j < document.lines.size() && IsBlank(document.lines[j].text) &&
                               document.lines[j].role.code && document.lines[j].continuesSpan;
             ++j) {
            document.lines[j].role.code = false;
            document.lines[j].continuesSpan = false;
            document.lines[j].breakInSpan = false;
            document.lines[j].spans.clear();
        }
        ++fence;
    }
    document.lines = std::move(lines);
    document.openFences.clear();
}

void SplitInnerLineBreaks(Document& document) {
    bool any = false;
    for (const DocumentLine& line : document.lines) {
        for (const char16_t c : line.text) any = any || IsLineBreak(c);
    }
    if (!any) return;
    std::vector<DocumentLine> lines;
    lines.reserve(document.lines.size());
    for (DocumentLine& line : document.lines) {
        if (line.text.find_first_of(u"\r\n") == Text::npos) {
            lines.push_back(std::move(line));
            continue;
        }
        // Only a step's own additions hold line breaks, and they hold no spans.
        for (const LineRange& range : CutLineRanges(line.text)) {
            DocumentLine part = line;
            part.text = line.text.substr(range.begin, range.end - range.begin);
            lines.push_back(std::move(part));
        }
    }
    document.lines = std::move(lines);
}

void RewriteOutsideSpans(DocumentLine& line, const std::function<Text(const Text&)>& rewrite) {
    if (line.spans.empty()) {
        line.text = rewrite(line.text);
        return;
    }
    Text out;
    out.reserve(line.text.size());
    Spans moved;
    size_t from = 0;
    auto rewriteUpTo = [&](size_t to) {
        if (to > from) out += rewrite(line.text.substr(from, to - from));
    };
    for (const Span& span : line.spans) {
        rewriteUpTo(span.begin);
        moved.push_back({out.size(), out.size() + span.end - span.begin});
        out.append(line.text, span.begin, span.end - span.begin);
        from = span.end;
    }
    rewriteUpTo(line.text.size());
    line.text = std::move(out);
    line.spans = std::move(moved);
}

DocumentLine AddedLine(Text text) {
    DocumentLine line;
    line.text = std::move(text);
    return line;
}

}  // namespace plumade
