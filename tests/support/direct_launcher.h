#pragma once
// A launcher that runs the converter as it is, for tests of the export's own
// steps with a stand-in converter. It reports the sealing problem it was given.
#include <memory>
#include <optional>
#include <string>

#include "export/platform/converter_launcher.h"

namespace plumade {

class DirectLauncher : public ConverterLauncher {
public:
    explicit DirectLauncher(std::optional<std::string> sealingProblem = std::nullopt)
        : problem_(std::move(sealingProblem)) {}
    std::optional<std::string> SealingProblem() const override { return problem_; }
    ProcessRequest Sealed(const ProcessRequest& converter, const Seal&) const override { return converter; }
    std::optional<std::string> SealFailure(const ProcessResult&) const override { return std::nullopt; }

private:
    std::optional<std::string> problem_;
};

inline std::shared_ptr<const ConverterLauncher> Direct(const std::optional<std::string>& sealingProblem = std::nullopt) {
    return std::make_shared<DirectLauncher>(sealingProblem);
}

}  // namespace plumade
