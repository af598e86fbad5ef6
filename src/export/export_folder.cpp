#include "export/export_folder.h"

#include <filesystem>

#include "export/platform/system.h"

namespace plumade {

ExportFolder::ExportFolder(const std::string& privateFolder) : path_(MakeExportFolder(privateFolder)) {}

ExportFolder::~ExportFolder() {
    std::error_code ignored;  // links inside are removed, never followed
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace plumade
