/*
 * Joins a folder and a name with the platform's separator, and leaves it out when the folder
 * already ends in a joining character.
 */
#include "export/path_join.h"

#include <string_view>

#include "export/platform/platform_names.h"

namespace plumade {

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (std::string_view(kPlatform.joinsDirectlyAfter).find(folder.back()) != std::string_view::npos) {
        return folder + name;
    }
    return folder + kPlatform.nativeSeparator + name;
}

}  // namespace plumade
