#include "update_file.h"

#include <string>

#include "cleanup/error.h"
#include "cleanup/pattern.h"

namespace plumade {
namespace {

const FixedPattern kVersionEntry(u"version=([^\\s]+)");
const FixedPattern kDownloadAddressEntry(u"url=([^\\s]+)");

// The value after the entry's label; `what` names the entry for the user.
Text EntryValue(const Text& body, const FixedPattern& entry, const std::string& what) {
    const MatchResult match = entry.Match(body);
    if (!match.Success()) throw Error("The update file has no " + what + " entry");
    return match.Group(1);
}

}  // namespace

UpdateFile ParseUpdateFile(const Text& body) {
    UpdateFile file;
    file.onlineVersion = EntryValue(body, kVersionEntry, "version");
    file.downloadUrl = EntryValue(body, kDownloadAddressEntry, "download address");
    return file;
}

}  // namespace plumade
