#include "update_file.h"

#include <string>

#include "cleanup/error.h"
#include "cleanup/pattern.h"

namespace plumade {
namespace {

// The value after the entry's label; `what` names the entry for the user.
Text EntryValue(const Text& body, const Text& pattern, const std::string& what) {
    const MatchResult match = PatternMatch(body, pattern);
    if (!match.Success()) throw Error("The update file has no " + what + " entry");
    return match.Group(1);
}

}  // namespace

UpdateFile ParseUpdateFile(const Text& body) {
    UpdateFile file;
    file.onlineVersion = EntryValue(body, u"version=([^\\s]+)", "version");
    file.downloadUrl = EntryValue(body, u"url=([^\\s]+)", "download address");
    return file;
}

}  // namespace plumade
