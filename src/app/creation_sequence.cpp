/*
 * Runs the start-up duties inside one error-reporting call, so the first duty that throws ends the
 * rest of the sequence.
 */
#include "app/creation_sequence.h"

#include "app/error_box.h"

namespace plumade {

Text ConverterMissingWarning() {
    return u"Pandoc was not found on this system.\r\n"
           u"Export will not work until Pandoc is installed and available in your PATH.\r\n\r\n"
           u"Download it free from: https://pandoc.org/installing.html";
}

void RunCreationSequence(StatusLinePort& status, MessageBoxPort& boxes, TimerPort& timer,
                         const StartUpDuties& duties) {
    // Set outside the guarded call, so the status says Ready even when a duty fails.
    status.SetStatusText(u"Ready");
    RunReportingErrors(boxes, [&] {
        duties.ensureInstalled();
        // A missing converter only warns; the timer and the update check still follow.
        if (!duties.converterAvailable()) boxes.MessageBox(BoxKind::Warning, ConverterMissingWarning(), BoxButtons::Ok);
        timer.StartTimer();
        duties.checkForUpdate();
    });
}

}  // namespace plumade
