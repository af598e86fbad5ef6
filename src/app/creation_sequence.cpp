#include "app/creation_sequence.h"

#include "app/error_box.h"
#include "export/converter_location.h"

namespace plumade {

void RunCreationSequence(UiOperations& ui, const StartUpDuties& duties) {
    ui.SetStatusText(u"Ready");
    RunReportingErrors(ui, [&] {
        duties.ensureInstalled();
        if (!duties.converterAvailable()) ui.MessageBox(BoxKind::Warning, ConverterMissingWarning(), BoxButtons::Ok);
        ui.StartTimer();
        duties.checkForUpdate();
    });
}

}  // namespace plumade
