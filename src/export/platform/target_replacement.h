#pragma once
// The finished document reaches its target in one rename: it is copied into a
// new file beside the target first, so an existing target stays untouched
// until the copy is whole, and no partial file is ever left behind.
#include <string>

namespace plumade {

class TargetReplacement {
public:
    // Makes the new file in the target's folder at once, so a missing or
    // closed folder is reported before any work: throws Error "Cannot write
    // into the folder "<folder>". <reason>".
    explicit TargetReplacement(const std::string& targetPath);
    // Removes the new file unless Commit has renamed it.
    ~TargetReplacement();
    TargetReplacement(const TargetReplacement&) = delete;
    TargetReplacement& operator=(const TargetReplacement&) = delete;

    // Copies the file at sourcePath into the new file and renames it onto the target.
    void Commit(const std::string& sourcePath);

private:
    std::string target_;
    std::string folder_;
    std::string temporary_;
    int fd_ = -1;
};

}  // namespace plumade
