#pragma once
// How the converter is started: sealed where the system can do it, so that a
// hostile answer reaches nothing but its own export folder. Each system brings
// its own launcher.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "export/platform/process.h"

namespace plumade {

// The memory each process of the sealed converter may take (Pandoc, the PDF
// engine, its driver): room for Pandoc's own heap limit and its collector.
inline constexpr int kSealedMemoryLimitMb = 1536;

// What a sealed converter may touch besides the system's read-only folders.
// It sees them at neutral paths, and its arguments name them there.
struct Seal {
    std::string exportFolder;                // the only writable place, and the working folder
    std::vector<std::string> readOnlyFiles;  // seen read-only
    bool network = false;
};

class ConverterLauncher {
public:
    virtual ~ConverterLauncher() = default;
    // What is missing for a sealed run here; none when one can be tried.
    virtual std::optional<std::string> SealingProblem() const = 0;
    // The request that runs the converter's request inside the seal.
    virtual ProcessRequest Sealed(const ProcessRequest& converter, const Seal& seal) const = 0;
    // Why the seal could not be made for a sealed run (user namespaces
    // switched off, say); none when the run's result is the converter's own.
    virtual std::optional<std::string> SealFailure(const ProcessResult& sealedRun) const = 0;
};

// This system's launcher.
std::shared_ptr<const ConverterLauncher> SystemConverterLauncher();

}  // namespace plumade
