#include "export/target_path.h"

#include <filesystem>

namespace plumade {

std::string TargetExtension(const std::string& path) {
    // Not path::extension(): a name that starts with its only dot (".docx") has one here.
    const std::string name = std::filesystem::path(path).filename().string();
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return "";
    std::string extension = name.substr(dot);
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return extension;
}

}  // namespace plumade
