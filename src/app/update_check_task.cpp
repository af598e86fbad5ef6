#include "app/update_check_task.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <functional>

#include "app/update_check.h"
#include "install/file_version.h"
#include "install/http_get.h"

namespace plumade {

void CheckForUpdateAsync(const UpdatePromptPorts& ports, const std::string& updateUrl,
                         const std::shared_ptr<WindowThread>& windowThread) {
    if (updateUrl.empty()) return;
    const std::string programPath = QCoreApplication::applicationFilePath().toStdString();
    QThreadPool::globalInstance()->start([ports, updateUrl, programPath, windowThread] {
        UpdateCheckEnvironment environment;
        environment.fetch = [windowThread](const std::string& address) {
            HttpGetSettings settings;
            settings.cancel = windowThread->GoneFlag();
            return HttpGetText(address, settings);
        };
        environment.runningVersion = [programPath] { return GetFileVersionString(programPath); };
        environment.runOnWindowThread = [windowThread](const std::function<void()>& step) {
            windowThread->Run(step);
        };
        RunUpdateCheck(ports, updateUrl, environment);
    });
}

}  // namespace plumade
