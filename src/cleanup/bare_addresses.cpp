#include "cleanup/bare_addresses.h"

namespace plumade {

namespace {

// Only these make links; any other scheme would be text in the document anyway.
constexpr TextView kSchemes[] = {u"https://", u"http://", u"mailto:"};

char16_t AsciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// The length of the scheme that starts at `at`, ignoring case, or 0.
size_t SchemeAt(TextView text, size_t at) {
    for (const TextView scheme : kSchemes) {
        if (text.size() - at < scheme.size()) continue;
        bool same = true;
        for (size_t k = 0; k < scheme.size() && same; ++k) same = AsciiLower(text[at + k]) == scheme[k];
        if (same) return scheme.size();
    }
    return 0;
}

bool EndsAddress(char16_t c) {
    return IsWhiteSpace(c) || c == u'<' || c == u'>' || c == u'"' || c == u'`' || c == u'|';
}

// Punctuation that closes the sentence or the emphasis around an address.
bool IsTrailingPunctuation(char16_t c) { return TextView(u".,;:!?'*").find(c) != TextView::npos; }

// Where the address that starts at `at` (its scheme `schemeLength` long) ends.
size_t AddressEnd(TextView text, size_t at, size_t schemeLength) {
    size_t end = at + schemeLength;
    int parentheses = 0;
    int brackets = 0;
    for (; end < text.size() && !EndsAddress(text[end]); ++end) {
        const char16_t c = text[end];
        if (c == u'(') ++parentheses;
        if (c == u'[') ++brackets;
        if ((c == u')' && --parentheses < 0) || (c == u']' && --brackets < 0)) break;
    }
    while (end > at + schemeLength && IsTrailingPunctuation(text[end - 1])) --end;
    return end;
}

// Whether the address at `at` is already part of Markdown link syntax or of
// an HTML tag: a link's target "](", a link's text "[...](", an attribute.
bool InsideSyntax(TextView text, size_t at, size_t end, bool insideTag) {
    if (insideTag) return true;
    if (at >= 2 && text[at - 1] == u'(' && text[at - 2] == u']') return true;
    return at >= 1 && text[at - 1] == u'[' && end + 1 < text.size() && text[end] == u']' &&
           (text[end + 1] == u'(' || text[end + 1] == u'[');
}

// The addresses of a line, each [begin, end), outside its spans.
Spans BareAddresses(const DocumentLine& line) {
    const TextView text = line.text;
    Spans addresses;
    size_t nextSpan = 0;
    bool insideTag = false;
    for (size_t at = 0; at < text.size(); ++at) {
        while (nextSpan < line.spans.size() && line.spans[nextSpan].end <= at) ++nextSpan;
        if (nextSpan < line.spans.size() && line.spans[nextSpan].begin <= at) {
            at = line.spans[nextSpan].end - 1;
            continue;
        }
        const char16_t c = text[at];
        if (c == u'<' && at + 1 < text.size() && (IsAsciiLetter(text[at + 1]) || text[at + 1] == u'/')) insideTag = true;
        if (c == u'>') insideTag = false;
        if (at > 0 && (IsAsciiLetter(text[at - 1]) || IsAsciiDigit(text[at - 1]))) continue;
        const size_t schemeLength = SchemeAt(text, at);
        if (schemeLength == 0) continue;
        const size_t end = AddressEnd(text, at, schemeLength);
        if (end == at + schemeLength || InsideSyntax(text, at, end, insideTag)) continue;
        addresses.push_back({at, end});
        at = end - 1;
    }
    return addresses;
}

// Each address in angle brackets, a span of its own; the line's other spans move along.
void LinkInLine(DocumentLine& line, TextStore& written) {
    if (line.text.find(u':') == TextView::npos) return;
    const Spans addresses = BareAddresses(line);
    if (addresses.empty()) return;
    LineRewrite rewrite(line);
    for (const Span& address : addresses) {
        rewrite.CopyUpTo(address.begin);
        const size_t begin = rewrite.size();
        rewrite.Write(u"<");
        rewrite.CopyUpTo(address.end);
        rewrite.Write(u">");
        rewrite.AddSpanFrom(begin);
    }
    rewrite.Finish(line, written);
}

}  // namespace

void LinkBareAddresses(Document& document) {
    for (DocumentLine& line : document.lines) {
        if (IsFreeText(line) && line.role.math == MathLine::None) LinkInLine(line, document.written);
    }
}

}  // namespace plumade
