#include "text/pattern.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "text/error.h"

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

}  // namespace

// Read-only once compiled, so threads share it without locking.
struct CompiledPattern {
    std::unique_ptr<pcre2_code, CodeDeleter> code;
    uint32_t matchFlags = 0;
    // Group 0 and each capturing group.
    uint32_t groupCount = 0;
    // How many code units before the search position a match may inspect.
    size_t lookBehindUnits = 0;
};

namespace {

std::string ToNarrow(const PCRE2_UCHAR* message) {
    std::string narrow;
    for (; *message != 0; ++message) narrow += static_cast<char>(*message);
    return narrow;
}

CompiledPattern Compile(std::u16string_view pattern, PatternOptions options) {
    uint32_t flags = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
    if (options & kMultiLine) flags |= PCRE2_MULTILINE;
    if (options & kSingleLine) flags |= PCRE2_DOTALL;

    std::unique_ptr<pcre2_compile_context, CompileContextDeleter> context(pcre2_compile_context_create(nullptr));
    pcre2_set_newline(context.get(), PCRE2_NEWLINE_ANY);

    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    CompiledPattern compiled;
    compiled.code.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), flags,
                                      &errorCode, &errorOffset, context.get()));
    if (!compiled.code) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(errorCode, message, sizeof message / sizeof message[0]);
        throw ProgrammingError(ToNarrow(message) + " at offset " + std::to_string(errorOffset));
    }
    // JIT is only a speed-up; the interpreter gives the same matches when it is unavailable.
    pcre2_jit_compile(compiled.code.get(), PCRE2_JIT_COMPLETE);

    compiled.matchFlags = (options & kNotEmpty) ? PCRE2_NOTEMPTY : 0;
    uint32_t captures = 0;
    pcre2_pattern_info(compiled.code.get(), PCRE2_INFO_CAPTURECOUNT, &captures);
    compiled.groupCount = captures + 1;
    uint32_t lookBehindChars = 0;
    pcre2_pattern_info(compiled.code.get(), PCRE2_INFO_MAXLOOKBEHIND, &lookBehindChars);
    // Characters may be surrogate pairs; the margin covers "^" after CR LF and \b.
    compiled.lookBehindUnits = 2 * static_cast<size_t>(lookBehindChars) + 4;
    return compiled;
}

// The positions a search writes, one set per thread for every pattern, grown
// to the pattern with the most groups: patterns are shared between threads,
// and on one thread a search's positions are read before the next search.
pcre2_match_data* MatchDataFor(const CompiledPattern& compiled) {
    thread_local MatchData data;
    if (!data || pcre2_get_ovector_count(data.get()) < compiled.groupCount) {
        data.reset(pcre2_match_data_create(compiled.groupCount, nullptr));
    }
    return data.get();
}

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
              pcre2_match_data* data) {
    int rc = pcre2_match(compiled.code.get(), reinterpret_cast<PCRE2_SPTR>(subject), length, start,
                         compiled.matchFlags, data, MatchContext());
    return rc > 0 ? static_cast<size_t>(rc) : 0;
}

std::vector<TextView> GroupViews(const char16_t* subject, size_t count, pcre2_match_data* data) {
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
    std::vector<TextView> groups(count);
    for (size_t i = 0; i < count; ++i) {
        if (ovector[2 * i] != PCRE2_UNSET) groups[i] = TextView(subject + ovector[2 * i], ovector[2 * i + 1] - ovector[2 * i]);
    }
    return groups;
}

std::vector<Text> Groups(const char16_t* subject, size_t count, pcre2_match_data* data) {
    const std::vector<TextView> views = GroupViews(subject, count, data);
    return std::vector<Text>(views.begin(), views.end());
}

// Whether there is a match, without copying its groups.
bool TestOnce(TextView text, const CompiledPattern& compiled) {
    return Search(compiled, text.data(), text.size(), 0, MatchDataFor(compiled)) > 0;
}

MatchResult MatchOnce(TextView text, const CompiledPattern& compiled) {
    pcre2_match_data* data = MatchDataFor(compiled);
    size_t count = Search(compiled, text.data(), text.size(), 0, data);
    if (count == 0) return MatchResult();
    return MatchResult(Groups(text.data(), count, data));
}

std::vector<TextView> MatchGroupsOnce(TextView text, const CompiledPattern& compiled) {
    pcre2_match_data* data = MatchDataFor(compiled);
    const size_t count = Search(compiled, text.data(), text.size(), 0, data);
    return GroupViews(text.data(), count, data);
}

size_t CharacterLength(TextView text, size_t pos) {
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

    ReplaceBuffer(TextView text, size_t margin)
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
    void Replace(TextView expansion, size_t consumedTo) {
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
Text ReplaceAll(TextView text, const CompiledPattern& compiled, TextView replacement) {
    pcre2_match_data* data = MatchDataFor(compiled);

    ReplaceBuffer buffer(text, compiled.lookBehindUnits);
    size_t pos = 0;
    for (;;) {
        const ReplaceBuffer::Subject subject = buffer.SubjectAt(pos);
        const size_t count = Search(compiled, subject.data, subject.length, subject.context, data);
        if (count == 0) break;

        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
        const size_t matchStart = pos + std::max<size_t>(ovector[0], subject.context) - subject.context;
        const size_t matchEnd = pos + std::max<size_t>(ovector[1], subject.context) - subject.context;
        buffer.Keep(pos, matchStart);
        buffer.Replace(replacement, matchEnd);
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

FixedPattern::~FixedPattern() { delete compiled_.load(); }

const CompiledPattern& FixedPattern::Compiled() const {
    const CompiledPattern* compiled = compiled_.load(std::memory_order_acquire);
    if (compiled) return *compiled;
    // Threads meeting the pattern first at the same time each compile it; one copy is kept.
    auto fresh = std::make_unique<const CompiledPattern>(Compile(source_, options_));
    if (compiled_.compare_exchange_strong(compiled, fresh.get(), std::memory_order_acq_rel)) return *fresh.release();
    return *compiled;
}

bool FixedPattern::Test(TextView text) const { return TestOnce(text, Compiled()); }

MatchResult FixedPattern::Match(TextView text) const { return MatchOnce(text, Compiled()); }

std::vector<TextView> FixedPattern::MatchGroups(TextView text) const { return MatchGroupsOnce(text, Compiled()); }

Text FixedPattern::Replace(TextView text, TextView replacement) const {
    return ReplaceAll(text, Compiled(), replacement);
}

}  // namespace plumade
