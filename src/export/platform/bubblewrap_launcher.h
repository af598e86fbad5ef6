#pragma once
// The converter sealed by bubblewrap: every namespace unshared, the system's
// folders read-only, of /etc only what the converter reads, no /proc, no
// home, a private /tmp, a clean environment, a neutral host and user name,
// bounded memory, and the export folder, seen as /export, as the only
// writable place.
#include <optional>
#include <string>
#include <vector>

#include "export/platform/converter_launcher.h"

namespace plumade {

class BubblewrapLauncher : public ConverterLauncher {
public:
    // bwrap is looked for in the folders of searchPath, a PATH value.
    explicit BubblewrapLauncher(std::string searchPath);

    std::optional<std::string> SealingProblem() const override;
    ProcessRequest Sealed(const ProcessRequest& converter, const Seal& seal) const override;
    std::optional<std::string> SealFailure(const ProcessResult& sealedRun) const override;

private:
    std::string searchPath_;
};

// bwrap's arguments for the system's folders and the seal, up to and without "--".
std::vector<std::string> BubblewrapArguments(const Seal& seal, const std::vector<std::string>& environment);

}  // namespace plumade
