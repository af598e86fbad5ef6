#include "pattern.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "error.h"
#include "replacement_template.h"

namespace plumade {
namespace {

struct CodeDeleter {
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct MatchDataDeleter {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
struct CompileContextDeleter {
    void operator()(pcre2_compile_context* context) const { pcre2_compile_context_free(context); }
};
using MatchData = std::unique_ptr<pcre2_match_data, MatchDataDeleter>;

struct CompiledPattern {
    std::unique_ptr<pcre2_code, CodeDeleter> code;
    // How many code units before the search position a match may inspect.
    size_t lookBehindUnits = 0;
};

std::string ToNarrow(const PCRE2_UCHAR* message) {
    std::string narrow;
    for (; *message != 0; ++message) narrow += static_cast<char>(*message);
    return narrow;
}

std::shared_ptr<const CompiledPattern> Compile(const Text& pattern, PatternOptions options) {
    uint32_t flags = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
    if (options & kMultiLine) flags |= PCRE2_MULTILINE;
    if (options & kSingleLine) flags |= PCRE2_DOTALL;

    std::unique_ptr<pcre2_compile_context, CompileContextDeleter> context(pcre2_compile_context_create(nullptr));
    pcre2_set_newline(context.get(), PCRE2_NEWLINE_ANY);

    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    auto compiled = std::make_shared<CompiledPattern>();
    compiled->code.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), flags,
                                       &errorCode, &errorOffset, context.get()));
    if (!compiled->code) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(errorCode, message, sizeof message / sizeof message[0]);
        throw ProgrammingError(ToNarrow(message) + " at offset " + std::to_string(errorOffset));
    }
    // JIT is only a speed-up; the interpreter gives the same matches when it is unavailable.
    pcre2_jit_compile(compiled->code.get(), PCRE2_JIT_COMPLETE);

    uint32_t lookBehindChars = 0;
    pcre2_pattern_info(compiled->code.get(), PCRE2_INFO_MAXLOOKBEHIND, &lookBehindChars);
    // Characters may be surrogate pairs; the margin covers "^" after CR LF and \b.
    compiled->lookBehindUnits = 2 * static_cast<size_t>(lookBehindChars) + 4;
    return compiled;
}

// Each thread keeps its own compiled patterns and match data, so a worker (the
// update check) and the window thread never share anything and nothing is locked.
struct CacheEntry {
    std::shared_ptr<const CompiledPattern> compiled;
    MatchData data;
};

// The clean-up steps look patterns up once per line, some of them several
// hundred characters long, so the key is hashed by its length and both ends
// only and compared with memcmp: character by character, the look-up cost more
// than the matching.
struct PatternKeyHash {
    size_t operator()(const Text& pattern) const {
        constexpr size_t kEndUnits = 16;
        const std::u16string_view text(pattern);
        const size_t ends = std::min(text.size(), kEndUnits);
        const std::hash<std::u16string_view> hash;
        return hash(text.substr(0, ends)) ^ (hash(text.substr(text.size() - ends)) * 31) ^ text.size();
    }
};
struct PatternKeyEqual {
    bool operator()(const Text& a, const Text& b) const {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
    }
};

CacheEntry& CachedPattern(const Text& pattern, PatternOptions options) {
    constexpr size_t kMaxEntries = 512;
    thread_local std::unordered_map<Text, CacheEntry, PatternKeyHash, PatternKeyEqual> cache[4];
    auto& byPattern = cache[options & (kMultiLine | kSingleLine)];
    auto found = byPattern.find(pattern);
    if (found != byPattern.end()) return found->second;

    CacheEntry entry;
    entry.compiled = Compile(pattern, options);
    entry.data.reset(pcre2_match_data_create_from_pattern(entry.compiled->code.get(), nullptr));
    if (byPattern.size() >= kMaxEntries) byPattern.clear();
    return byPattern.emplace(pattern, std::move(entry)).first->second;
}

uint32_t MatchFlags(PatternOptions options) { return (options & kNotEmpty) ? PCRE2_NOTEMPTY : 0; }

// JIT-compiled matching keeps its backtracking state on a stack of its own; the
// library's default of 32 KB gives up on a run of a few thousand repeated groups
// (a long line of emoji), which the interpreter would still match.
pcre2_match_context* MatchContext() {
    struct Context {
        pcre2_jit_stack* stack = pcre2_jit_stack_create(32 * 1024, 64 * 1024 * 1024, nullptr);
        pcre2_match_context* context = pcre2_match_context_create(nullptr);
        Context() { pcre2_jit_stack_assign(context, nullptr, stack); }
        ~Context() {
            pcre2_match_context_free(context);
            pcre2_jit_stack_free(stack);
        }
    };
    thread_local Context context;
    return context.context;
}

// Runs one search; returns the number of groups held (k + 1), or 0 for no match
// or a matching error.
size_t Search(const CompiledPattern& compiled, const char16_t* subject, size_t length, size_t start,
              uint32_t flags, pcre2_match_data* data) {
    int rc = pcre2_match(compiled.code.get(), reinterpret_cast<PCRE2_SPTR>(subject), length, start, flags, data,
                         MatchContext());
    return rc > 0 ? static_cast<size_t>(rc) : 0;
}

std::vector<Text> Groups(const char16_t* subject, size_t count, pcre2_match_data* data) {
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
    std::vector<Text> groups(count);
    for (size_t i = 0; i < count; ++i) {
        if (ovector[2 * i] != PCRE2_UNSET) groups[i].assign(subject + ovector[2 * i], subject + ovector[2 * i + 1]);
    }
    return groups;
}

MatchResult MatchOnce(const Text& text, const Text& pattern, PatternOptions options) {
    CacheEntry& entry = CachedPattern(pattern, options);
    size_t count = Search(*entry.compiled, text.data(), text.size(), 0, MatchFlags(options), entry.data.get());
    if (count == 0) return MatchResult();
    return MatchResult(Groups(text.data(), count, entry.data.get()));
}

size_t CharacterLength(const Text& text, size_t pos) {
    bool pair = pos + 1 < text.size() && text[pos] >= 0xD800 && text[pos] <= 0xDBFF && text[pos + 1] >= 0xDC00 &&
                text[pos + 1] <= 0xDFFF;
    return pair ? 2 : 1;
}

// The text under replacement and the output, built over the input already
// consumed so that a large text is not held twice. A search from input position
// pos needs the last few output characters (as many as a match can look back
// at, the margin) directly in front of pos: they are copied over consumed input
// there. The buffer starts with twice the margin to spare, and the output stays
// in it while it is at most one margin longer than the input it replaces, so
// output, copied tail and unread input never overlap. An output that grows
// further moves to a string of its own.
class ReplaceBuffer {
public:
    struct Subject {
        const char16_t* data;
        size_t length;
        size_t context;  // output characters in front of the search position
    };

    ReplaceBuffer(const Text& text, size_t margin)
        : margin_(margin), spare_(2 * margin), inputSize_(text.size()), buffer_(spare_, u'\0') {
        buffer_ += text;
    }

    Subject SubjectAt(size_t pos) {
        const size_t context = std::min(margin_, OutputSize());
        char16_t* at = buffer_.data() + spare_ + pos - context;
        const char16_t* tail = (spilled_ ? output_.data() : buffer_.data()) + OutputSize() - context;
        Text::traits_type::copy(at, tail, context);
        return {at, context + inputSize_ - pos, context};
    }

    // Appends the input from `from` to `to` unchanged.
    void Keep(size_t from, size_t to) {
        const char16_t* input = buffer_.data() + spare_ + from;
        if (spilled_) {
            output_.append(input, to - from);
            return;
        }
        Text::traits_type::move(buffer_.data() + written_, input, to - from);
        written_ += to - from;
    }

    // Appends the replacement for the input consumed up to `consumedTo`.
    void Replace(const Text& expansion, size_t consumedTo) {
        if (!spilled_ && written_ + expansion.size() > consumedTo + margin_) {
            output_.assign(buffer_, 0, written_);
            spilled_ = true;
        }
        if (spilled_) {
            output_ += expansion;
            return;
        }
        Text::traits_type::copy(buffer_.data() + written_, expansion.data(), expansion.size());
        written_ += expansion.size();
    }

    Text Finish(size_t pos) {
        Keep(pos, inputSize_);
        if (spilled_) return std::move(output_);
        buffer_.resize(written_);
        return std::move(buffer_);
    }

private:
    size_t OutputSize() const { return spilled_ ? output_.size() : written_; }

    const size_t margin_;
    const size_t spare_;
    const size_t inputSize_;
    Text buffer_;          // spare_ units, then the input
    size_t written_ = 0;   // output held at the start of buffer_
    bool spilled_ = false;
    Text output_;          // the output once it outgrew the buffer
};

// Replaces every match. Later searches see the text as changed so far (the
// buffer puts the output's tail in front of each search), and each search costs
// what it would on the original text.
Text ReplaceAll(const Text& text, const Text& pattern, const Text& replacement, PatternOptions options) {
    // Held by value: a nested pattern call on this thread may clear the cache.
    const std::shared_ptr<const CompiledPattern> compiled = CachedPattern(pattern, options).compiled;
    const ReplacementTemplate expansion(replacement);
    MatchData data(pcre2_match_data_create_from_pattern(compiled->code.get(), nullptr));
    const uint32_t flags = MatchFlags(options);

    ReplaceBuffer buffer(text, compiled->lookBehindUnits);
    size_t pos = 0;
    for (;;) {
        const ReplaceBuffer::Subject subject = buffer.SubjectAt(pos);
        const size_t count = Search(*compiled, subject.data, subject.length, subject.context, flags, data.get());
        if (count == 0) break;

        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
        const size_t matchStart = pos + std::max<size_t>(ovector[0], subject.context) - subject.context;
        const size_t matchEnd = pos + std::max<size_t>(ovector[1], subject.context) - subject.context;
        Text expanded;
        expansion.AppendTo(expanded, Groups(subject.data, count, data.get()));
        buffer.Keep(pos, matchStart);
        buffer.Replace(expanded, matchEnd);
        pos = matchEnd;
        if (matchEnd == matchStart) {
            if (pos >= text.size()) break;
            const size_t step = CharacterLength(text, pos);
            buffer.Keep(pos, pos + step);
            pos += step;
        }
    }
    return buffer.Finish(pos);
}

}  // namespace

const Text& MatchResult::Group(size_t n) const {
    if (n >= groups_.size()) throw ProgrammingError("Index out of bounds (" + std::to_string(n) + ")");
    return groups_[n];
}

bool PatternTest(const Text& text, const Text& pattern) { return MatchOnce(text, pattern, kNotEmpty).Success(); }

MatchResult PatternMatch(const Text& text, const Text& pattern) { return MatchOnce(text, pattern, kNotEmpty); }

Text PatternReplace(const Text& text, const Text& pattern, const Text& replacement) {
    return ReplaceAll(text, pattern, replacement, kNotEmpty);
}

Text PatternReplaceWithOptions(const Text& text, const Text& pattern, const Text& replacement,
                               PatternOptions options) {
    return ReplaceAll(text, pattern, replacement, options);
}

}  // namespace plumade
