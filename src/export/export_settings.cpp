#include "export/export_settings.h"

#include "export/platform/system.h"

namespace plumade {

ExportSettings DefaultExportSettings() {
    ExportSettings settings;
    settings.programFolder = RunningProgramFolder();
    settings.tempFolder = PrivateTempFolder();
    settings.converterSearchPath = EnvironmentPath();
    return settings;
}

}  // namespace plumade
