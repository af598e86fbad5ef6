#pragma once
// One update check: fetch the update file and compare its version with the
// running program's. Runs on a worker; what the finding means to the user is
// the window's business.
#include <functional>
#include <string>

#include "cleanup/text.h"
#include "update_file.h"

namespace plumade {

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
// client's message; `runningVersion` gives the running program's file version,
// read afresh at every check. Every failure becomes a Failed finding.
UpdateFinding FindUpdate(const std::string& updateUrl, const std::function<Text(const std::string& url)>& fetch,
                         const std::function<std::string()>& runningVersion);

// Only https addresses with a host and without a user-info part are handed to
// the system's default handler: the address comes from the network, any other
// scheme could start a program, and a user-info part disguises the host.
bool IsHttpsAddress(const Text& address);

}  // namespace plumade
