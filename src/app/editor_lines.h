#pragma once
// The editor's text as the export reads it.
#include <vector>

#include "text/text.h"

namespace plumade {

// The editor's logical lines (its paragraphs as typed, not as word wrap lays
// them out), each followed by CR LF. An empty last line is left out, so an
// empty editor gives "".
Text JoinEditorLines(const std::vector<Text>& lines);

}  // namespace plumade
