#include "export/target_path.h"

#include "export/platform/platform_names.h"

namespace plumade {

namespace {

size_t LastSeparator(const std::string& path) { return path.find_last_of(kPlatform.pathSeparators); }

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsRoot(const std::string& folderWithSeparator) {
    if (folderWithSeparator.size() == 1) return true;                         // "/" or "\"
    return folderWithSeparator.size() == 3 && folderWithSeparator[1] == ':';  // "C:\"
}

}  // namespace

std::string TargetExtension(const std::string& path) {
    const size_t separator = LastSeparator(path);
    const size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < nameStart) return "";
    std::string extension = path.substr(dot);
    for (char& c : extension) c = LowerAscii(c);
    return extension;
}

std::string WorkingFolder(const std::string& path) {
    const size_t separator = LastSeparator(path);
    if (separator == std::string::npos) return "";
    const std::string withSeparator = path.substr(0, separator + 1);
    return IsRoot(withSeparator) ? withSeparator : path.substr(0, separator);
}

}  // namespace plumade
