#pragma once
// Runs slow work, such as an export waiting for the converter, off the UI
// thread. Meanwhile the UI thread keeps the window painted under the busy
// cursor; the window takes no input but for its stop button, which then
// carries a caption of its own, and Esc: both stop the work. The work reaches
// the window only through the ports it is given, each handed over to the UI
// thread. While a status text of the work says something is under way (it
// ends in "..."), the seconds since it came follow it; any other status text
// of the work says how it ended, and the stop button is itself again.
#include <QString>
#include <functional>
#include <memory>

#include "app/window_thread.h"

class QAbstractButton;
class QWidget;

namespace plumade {

class BusyRun {
public:
    BusyRun(QWidget* window, QAbstractButton* stopButton, QString stopCaption);

    bool Running() const { return running_; }
    // Ends the converter the work waits for, as closing the window does; the
    // work then reports how it ended.
    void Stop();

    // Returns when the work has ended; an error escaping the work is raised again
    // here. A request to close the window meanwhile ends the converter at once,
    // silences the work's reports and closes the window after the work has ended.
    void Run(const std::shared_ptr<WindowThread>& windowThread, const ReportPorts& ports,
             const std::function<void(const ReportPorts&)>& work);

private:
    QWidget* window_;
    QAbstractButton* stopButton_;
    QString stopCaption_;
    bool running_ = false;
};

}  // namespace plumade
