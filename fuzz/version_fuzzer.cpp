// Version comparison and the update file's entries on arbitrary input. Three
// version texts come first, then the update file's body as UTF-16 code units.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "install/update_checker.h"
#include "text/error.h"

namespace plumade {
namespace {

// Prints which property broke and then aborts, so libFuzzer keeps the input that broke it as a
// crash.
void Require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

// Comparison must be a strict order, or two versions could each be newer than the other.
void CheckOrder(const std::string& a, const std::string& b, const std::string& c) {
    Require(!IsNewerVersion(a, a), "no version is newer than itself");
    Require(!(IsNewerVersion(a, b) && IsNewerVersion(b, a)), "of two versions at most one is newer");
    // Transitivity can only be tried when a is newer than b and b newer than c; in any other case
    // the three texts say nothing about a against c.
    if (IsNewerVersion(a, b) && IsNewerVersion(b, c)) Require(IsNewerVersion(a, c), "newer is transitive");
}

// Only these six ASCII white-space characters count; other Unicode spaces do not.
bool HasWhiteSpace(const Text& value) { return value.find_first_of(u"\t\n\v\f\r ") != Text::npos; }

// Either both entries are found, non-empty and taken as they stand from the body, or an Error with
// one of the two exact messages comes out; any other exception escapes and ends the run.
void CheckUpdateFile(const Text& body) {
    try {
        const UpdateFile file = ParseUpdateFile(body);
        Require(!file.onlineVersion.empty() && !file.downloadUrl.empty(), "found entries have values");
        Require(!HasWhiteSpace(file.onlineVersion) && !HasWhiteSpace(file.downloadUrl),
                "values end at white space");
        // The value must stand right after its key, so the parser can neither invent nor change
        // it.
        Require(body.find(u"version=" + file.onlineVersion) != Text::npos, "the version comes from the body");
        Require(body.find(u"url=" + file.downloadUrl) != Text::npos, "the address comes from the body");
    } catch (const Error& missing) {
        const std::string message = missing.what();
        Require(message == "The update file has no version entry" ||
                    message == "The update file has no download address entry",
                "a missing entry has its message");
    }
}

}  // namespace
}  // namespace plumade

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    // Each text may be empty once the input runs out.
    const std::string a = input.ConsumeRandomLengthString();
    const std::string b = input.ConsumeRandomLengthString();
    const std::string c = input.ConsumeRandomLengthString();
    plumade::CheckOrder(a, b, c);

    // The rest is taken two bytes at a time; an odd last byte is left unused.
    plumade::Text body;
    while (input.remaining_bytes() >= 2) body += static_cast<char16_t>(input.ConsumeIntegral<uint16_t>());
    plumade::CheckUpdateFile(body);
    return 0;
}
