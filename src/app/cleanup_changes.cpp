#include "app/cleanup_changes.h"

#include <algorithm>
#include <optional>
#include <string>

#include "text/utf.h"

namespace plumade {

namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

size_t CharacterLength(const Text& text, size_t position) {
    return IsHighSurrogate(text[position]) && position + 1 < text.size() && IsLowSurrogate(text[position + 1]) ? 2
                                                                                                             : 1;
}

size_t CharacterLengthBefore(const Text& text, size_t position) {
    return position >= 2 && IsLowSurrogate(text[position - 1]) && IsHighSurrogate(text[position - 2]) ? 2 : 1;
}

// The editor's characters of the change without white space at its ends; a
// change that removes no text there (an insertion) takes in the character
// after it on its line, else the one before, so that it can be marked.
std::optional<CleanUpChange> Marked(const Change& change, const Text& editor) {
    size_t start = change.begin;
    size_t end = change.end;
    while (start < end && IsWhiteSpace(editor[start])) ++start;
    while (end > start && IsWhiteSpace(editor[end - 1])) --end;
    if (start == end) {
        if (change.end < editor.size() && editor[change.end] != u'\n') {
            start = change.end;
            end = start + CharacterLength(editor, start);
        } else if (change.begin > 0 && editor[change.begin - 1] != u'\n') {
            end = change.begin;
            start = end - CharacterLengthBefore(editor, end);
        } else {
            return std::nullopt;
        }
    }
    return CleanUpChange{change.kind, start, end - start, change.becomes};
}

Text Counted(size_t count, const char* one, const char* many) {
    return FromUtf8(std::to_string(count)).text + u" " + FromUtf8(count == 1 ? one : many).text;
}

}  // namespace

std::vector<CleanUpChange> FindCleanUpChanges(const Text& editorText, const CleanUpOptions& options,
                                              const CleanUpSteps& steps) {
    const Document document = CleanUpDocument(editorText, options, steps, KeepChanges::Yes);
    std::vector<CleanUpChange> changes;
    for (const Change& change : document.changes) {
        if (change.kind == nullptr) continue;
        if (std::optional<CleanUpChange> marked = Marked(change, editorText)) changes.push_back(std::move(*marked));
    }
    // Two steps that change one stretch (a formula in a heading that loses its
    // emoji) leave two marks on it; the text order keeps them next to each other.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const CleanUpChange& a, const CleanUpChange& b) { return a.start < b.start; });
    return changes;
}

std::vector<const ChangeKind*> ChangeKindsOf(const CleanUpSteps& steps) {
    std::vector<const ChangeKind*> kinds;
    for (const CleanUpStep& step : steps) {
        if (step.changeKind && std::find(kinds.begin(), kinds.end(), step.changeKind) == kinds.end()) {
            kinds.push_back(step.changeKind);
        }
    }
    return kinds;
}

Text DescribeChangeCount(const std::vector<CleanUpChange>& changes, const CleanUpSteps& steps) {
    if (changes.empty()) return u"No changes";
    Text text = Counted(changes.size(), "change", "changes") + u":";
    const char16_t* separator = u" ";
    for (const ChangeKind* kind : ChangeKindsOf(steps)) {
        const auto count = static_cast<size_t>(std::count_if(
            changes.begin(), changes.end(), [kind](const CleanUpChange& change) { return change.kind == kind; }));
        if (count == 0) continue;
        text += separator + Counted(count, kind->one, kind->many);
        separator = u", ";
    }
    return text;
}

}  // namespace plumade
