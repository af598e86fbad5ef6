/*
 * Joins the editor's lines with CR LF after each; lines "a", "" give "a\r\n", since an empty last
 * line is dropped.
 */
#include "app/editor_lines.h"

namespace plumade {

Text JoinEditorLines(const std::vector<Text>& lines) {
    size_t count = lines.size();
    if (count > 0 && lines.back().empty()) --count;
    Text joined;
    for (size_t i = 0; i < count; ++i) joined += lines[i] + u"\r\n";
    return joined;
}

}  // namespace plumade
