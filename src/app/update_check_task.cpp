/*
 * Starts the update check on Qt's global thread pool and builds its environment there. Fetches go
 * through the HTTP module and use the window thread's gone state as their cancel signal. The
 * version is read from the program file. Window steps run through the shared WindowThread.
 */
#include "app/update_check_task.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <functional>

#include "app/http_get_through_module.h"
#include "app/program_module.h"
#include "app/update_check.h"
#include "install/program_version.h"

namespace plumade {

void CheckForUpdateAsync(const UpdatePromptPorts& ports, const std::string& updateUrl,
                         const std::shared_ptr<WindowThread>& windowThread) {
    if (updateUrl.empty()) return;
    // Both paths are read on the calling thread and captured by value for the worker.
    const std::string programPath = QCoreApplication::applicationFilePath().toStdString();
    const QString httpModule = ProgramModulePath(kHttpModule);
    // The ports are copied, but the references inside them are not, so what they name must outlive
    // the check.
    QThreadPool::globalInstance()->start([ports, updateUrl, programPath, httpModule, windowThread] {
        UpdateCheckEnvironment environment;
        environment.fetch = [windowThread, httpModule](const std::string& address) {
            HttpGetSettings settings;
            settings.cancel = windowThread->Gone();
            return HttpGetThroughModule(httpModule, address, settings);
        };
        environment.runningVersion = [programPath] { return ProgramVersion(programPath); };
        environment.runOnWindowThread = [windowThread](const std::function<void()>& step) {
            windowThread->Run(step);
        };
        RunUpdateCheck(ports, updateUrl, environment);
    });
}

}  // namespace plumade
