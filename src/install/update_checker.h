#pragma once
// One update check: fetch the update file and compare its version with the
// running program's. Runs on a worker; what the finding means to the user is
// the window's business.
#include <functional>
#include <string>

#include "text/text.h"

namespace plumade {

// The update file on the maker's server: "version=" and "url=" entries, each a
// label directly followed by a value that ends at the first white space.
struct UpdateFile {
    Text onlineVersion;
    Text downloadUrl;
};

// Throws Error "The update file has no version entry" (or "... no download
// address entry") when an entry is missing; the version is looked for first.
UpdateFile ParseUpdateFile(const Text& body);

// True when `candidate` is a greater version than `current`, as
// QVersionNumber reads them: the leading dot-separated decimal numbers count
// and whatever follows is a suffix ("1.2.0.1-beta" is 1.2.0.1; "v1.3" has no
// numbers and is below every version), trailing zeros do not ("1.2" equals
// "1.2.0.0"), and the first number that differs decides.
bool IsNewerVersion(const std::string& candidate, const std::string& current);

struct UpdateFinding {
    enum class Kind {
        Nothing,       // this version is current
        NewerVersion,  // `update` names a newer version and its https download address
        Failed,        // `failure` says why, in the words of the step that failed
    };
    Kind kind = Kind::Nothing;
    UpdateFile update;
    std::string failure;
};

// `fetch` is a blocking GET of the update file that throws Error with the
// client's message; `runningVersion` gives the running program's version,
// read afresh at every check. Every failure becomes a Failed finding.
UpdateFinding FindUpdate(const std::string& updateUrl, const std::function<Text(const std::string& url)>& fetch,
                         const std::function<std::string()>& runningVersion);

// Only https addresses with a host and without a user-info part are handed to
// the system's default handler: the address comes from the network, any other
// scheme could start a program, and a user-info part disguises the host.
bool IsHttpsAddress(const Text& address);

}  // namespace plumade
