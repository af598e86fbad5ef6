#include "export/export_settings.h"

#include "export/paper_size.h"
#include "export/platform/system.h"

namespace plumade {

ExportSettings DefaultExportSettings() {
    ExportSettings settings;
    settings.programFolder = RunningProgramFolder();
    settings.tempFolder = PrivateTempFolder();
    settings.converterSearchPath = EnvironmentPath();
    settings.paperSize = PaperSizeForLocale(PaperLocaleName());
    return settings;
}

}  // namespace plumade
