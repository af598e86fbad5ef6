#pragma once
// The finished document reaches its target in one rename: it is copied into a
// new file beside the target first, so an existing target stays untouched
// until the copy is whole, and no partial file is ever left behind.
//
// Replacing, a target that is a symbolic link keeps its link: the file it
// names is replaced, but only when every link on the way belongs to the user
// or to root. In a shared folder such as /tmp anyone may plant a link named
// like the user's target that names one of the user's own files.
//
// Keeping existing files, the rename refuses to replace whatever is at the
// target by then, a link included.
#include <string>

namespace plumade {

class TargetReplacement {
public:
    enum class Existing { Replace, Keep };

    // Checks at once that the folder takes new files, so a missing or closed
    // folder is reported before any work: makes a probe file there and
    // removes it. Throws Error "Cannot write into the folder "<folder>".
    // <reason>", or "Cannot write "<target>". <reason>" for a link of
    // another user.
    TargetReplacement(const std::string& targetPath, Existing existing);

    // Copies the file at sourcePath into a new hidden file beside the target,
    // gives it the mode of the file it replaces, and renames it onto the
    // target. Keeping, throws ExportFailure TargetExists when something is
    // at the target.
    void Commit(const std::string& sourcePath) const;

private:
    std::string target_;  // as the user named it, for messages
    std::string file_;    // the file that is replaced: the target, or the file its links name
    std::string folder_;
    Existing existing_;
};

}  // namespace plumade
