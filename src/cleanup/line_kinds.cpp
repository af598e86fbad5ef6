#include "line_kinds.h"

#include "pattern.h"

namespace plumade {
namespace {

const FixedPattern kHeadingLine{u"^#{1,6}\\s"};
const FixedPattern kReferenceDefinitionLine{u"^ {0,3}\\[[^\\]^][^\\]]*\\]:"};
const FixedPattern kListItemLine{u"^\\s*(?:[-\u2013*+]|\\d{1,9}[.)])(?:\\s|$)"};

}  // namespace

bool IsHeadingLine(const Text& line) { return kHeadingLine.Test(line); }

std::optional<Fence> ParseFence(const Text& line) {
    size_t i = 0;
    while (i < line.size() && i < 3 && line[i] == u' ') ++i;
    if (i == line.size() || (line[i] != u'`' && line[i] != u'~')) return std::nullopt;
    Fence fence;
    fence.mark = line[i];
    const size_t marksBegin = i;
    while (i < line.size() && line[i] == fence.mark) ++i;
    fence.length = i - marksBegin;
    if (fence.length < 3) return std::nullopt;
    const Text rest = line.substr(i);
    // A backtick in the info string would make the line inline code instead.
    if (fence.mark == u'`' && rest.find(u'`') != Text::npos) return std::nullopt;
    fence.bare = IsBlank(rest);
    return fence;
}

bool IsFenceLine(const Text& line) { return ParseFence(line).has_value(); }

bool ClosesFence(const Fence& opening, const Text& line) {
    const std::optional<Fence> fence = ParseFence(line);
    return fence && fence->bare && fence->mark == opening.mark && fence->length >= opening.length;
}

bool IsReferenceDefinitionLine(const Text& line) { return kReferenceDefinitionLine.Test(line); }

bool IsListItemLine(const Text& line) { return kListItemLine.Test(line); }

}  // namespace plumade
