#include "app/creation_sequence.h"

#include "app/error_box.h"
#include "export/converter_location.h"

namespace plumade {

void RunCreationSequence(StatusLinePort& status, MessageBoxPort& boxes, TimerPort& timer,
                         const StartUpDuties& duties) {
    status.SetStatusText(u"Ready");
    RunReportingErrors(boxes, [&] {
        duties.ensureInstalled();
        if (!duties.converterAvailable()) boxes.MessageBox(BoxKind::Warning, ConverterMissingWarning(), BoxButtons::Ok);
        timer.StartTimer();
        duties.checkForUpdate();
    });
}

}  // namespace plumade
