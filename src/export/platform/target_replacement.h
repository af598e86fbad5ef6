#pragma once
// The finished document reaches its target in one rename: it is copied into a
// new file beside the target first, so an existing target stays untouched
// until the copy is whole, and no partial file is ever left behind. A target
// that is a symbolic link keeps its link: the file it names is replaced.
#include <string>

namespace plumade {

class TargetReplacement {
public:
    // Checks at once that the folder takes new files, so a missing or closed
    // folder is reported before any work: makes a probe file there and
    // removes it. Throws Error "Cannot write into the folder "<folder>". <reason>".
    explicit TargetReplacement(const std::string& targetPath);

    // Copies the file at sourcePath into a new hidden file beside the target,
    // gives it the mode of the file it replaces, and renames it onto the target.
    void Commit(const std::string& sourcePath) const;

private:
    std::string target_;  // as the user named it, for messages
    std::string file_;    // the file that is replaced: the target, or the file its links name
    std::string folder_;
};

}  // namespace plumade
