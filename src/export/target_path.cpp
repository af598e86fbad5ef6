#include "export/target_path.h"

#include "export/platform/platform_names.h"

namespace plumade {

namespace {

size_t LastSeparator(const std::string& path) { return path.find_last_of(kPlatform.pathSeparators); }

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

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
    return path.substr(0, separator == 0 ? 1 : separator);  // the root keeps its separator
}

}  // namespace plumade
