#pragma once
// Which writing systems a text needs fonts for beyond the Latin ones.
#include <cstdint>
#include <vector>

#include "text/text.h"

namespace plumade {

enum class Script { Greek, Cyrillic, Cjk, Devanagari, Arabic, Hebrew, Emoji };
inline constexpr int kScriptCount = 7;

struct CodePointRange {
    Script script;
    char32_t first;
    char32_t last;
};

// The code points that belong to each script, in no overlapping ranges.
extern const std::vector<CodePointRange> kScriptRanges;

// A set of scripts, one bit for each.
class ScriptSet {
public:
    void Add(Script script) { bits_ |= Bit(script); }
    bool Has(Script script) const { return (bits_ & Bit(script)) != 0; }
    bool Empty() const { return bits_ == 0; }
    bool operator==(const ScriptSet& other) const { return bits_ == other.bits_; }

private:
    static uint32_t Bit(Script script) { return 1u << static_cast<int>(script); }
    uint32_t bits_ = 0;
};

// The scripts of kScriptRanges that occur in the text; Latin and everything
// else count as nothing.
ScriptSet DetectScripts(const Text& text);

// The text's characters beyond ASCII that belong to no script of
// kScriptRanges, each once, ascending: the ones a font fallback may need.
std::vector<char32_t> CharactersOutsideScripts(const Text& text);

// Arabic and Hebrew are written right to left.
bool HasRightToLeft(const ScriptSet& scripts);

}  // namespace plumade
