#include "export/export_settings.h"

#include <plumade/maker_details.h>

#include "export/paper_size.h"
#include "export/path_join.h"
#include "export/platform/system.h"

namespace plumade {

ExportSettings DefaultExportSettings() {
    ExportSettings settings;
    settings.programFolder = RunningProgramFolder();
    settings.companionFolder = JoinPath(settings.programFolder, maker::kCompanionFolder);
    settings.tempFolder = PrivateTempFolder();
    settings.converterSearchPath = EnvironmentPath();
    settings.paperSize = PaperSizeForLocale(PaperLocaleName());
    return settings;
}

}  // namespace plumade
