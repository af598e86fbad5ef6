/*
 * Builds the set of keys that bracket labels are matched against: the label of each
 * reference-definition line and the text of each heading outside code, reduced to lower-case ASCII
 * letters, digits and non-ASCII characters.
 */
#include "cleanup/link_labels.h"

#include "cleanup/line_kinds.h"

namespace plumade {

Text LinkLabelKey(TextView label) {
    Text key;
    for (const char16_t c : label) {
        // ASCII capitals are lowered, other ASCII is dropped and anything above 0x7f is kept, so
        // "Foo Bar!" gives "foobar".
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
            // The label runs from after the first "[" to the next "]".
            keys.insert(LinkLabelKey(text.substr(open + 1, text.find(u']', open) - open - 1)));
        } else if (lines[i].role.IsHeading()) {
            keys.insert(LinkLabelKey(text));  // the "#" marks are no letters
        }
    }
    return keys;
}

}  // namespace plumade
