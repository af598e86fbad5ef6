#pragma once
// The folder of one export: made fresh for it, the converter's only writable
// place, and removed with everything in it when the export ends, on every path.
#include <string>

namespace plumade {

class ExportFolder {
public:
    // Made inside privateFolder (see MakeExportFolder).
    explicit ExportFolder(const std::string& privateFolder);
    ~ExportFolder();
    ExportFolder(const ExportFolder&) = delete;
    ExportFolder& operator=(const ExportFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace plumade
