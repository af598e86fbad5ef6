#include "cleanup/link_labels.h"

#include "cleanup/line_kinds.h"

namespace plumade {
namespace {

// "===" or "---" alone on a line: the line above is a heading.
bool IsSetextUnderline(TextView line) {
    const TextView marks = TrimView(line);
    if (marks.empty() || (marks[0] != u'=' && marks[0] != u'-')) return false;
    return marks.find_first_not_of(marks[0]) == TextView::npos;
}

// "#" leads the line, after any indentation and quote marks.
bool MayBeHeading(TextView line) {
    const size_t first = line.find_first_not_of(u" \t>");
    return first != TextView::npos && line[first] == u'#';
}

}  // namespace

Text LinkLabelKey(TextView label) {
    Text key;
    for (const char16_t c : label) {
        if (c >= u'A' && c <= u'Z') {
            key += static_cast<char16_t>(c - u'A' + u'a');
        } else if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c > 0x7f) {
            key += c;
        }
    }
    return key;
}

std::unordered_set<Text> LinkLabelKeys(const Document& document) {
    std::unordered_set<Text> keys;
    const std::vector<DocumentLine>& lines = document.lines;
    for (size_t i = 0; i < lines.size(); ++i) {
        const TextView text = lines[i].text;
        if (lines[i].role.code) continue;
        if (lines[i].role.referenceDefinition && IsReferenceDefinitionLine(text)) {
            const size_t open = text.find(u'[');
            keys.insert(LinkLabelKey(text.substr(open + 1, text.find(u']', open) - open - 1)));
        } else if (MayBeHeading(text) || (i + 1 < lines.size() && IsSetextUnderline(lines[i + 1].text))) {
            keys.insert(LinkLabelKey(text));  // the "#" marks are no letters
        }
    }
    return keys;
}

}  // namespace plumade
