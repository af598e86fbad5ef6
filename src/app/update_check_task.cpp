#include "app/update_check_task.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThreadPool>

#include <chrono>
#include <functional>
#include <future>

#include "app/update_check.h"
#include "install/file_version.h"
#include "install/http_get.h"

namespace plumade {
namespace {

using WindowGone = std::shared_ptr<const std::atomic<bool>>;

// Runs the step on the window thread and waits until it has returned, unless
// the window goes away first.
void RunOnWindowThread(const std::function<void()>& step, const WindowGone& windowGone) {
    auto returned = std::make_shared<std::promise<void>>();
    std::future<void> done = returned->get_future();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [step, returned, windowGone] {
            if (!*windowGone) step();
            returned->set_value();
        },
        Qt::QueuedConnection);
    while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        if (*windowGone) return;
    }
}

}  // namespace

void CheckForUpdateAsync(const UpdatePromptPorts& ports, const std::string& updateUrl, const WindowGone& windowGone) {
    if (updateUrl.empty()) return;
    const std::string programPath = QCoreApplication::applicationFilePath().toStdString();
    QThreadPool::globalInstance()->start([ports, updateUrl, programPath, windowGone] {
        UpdateCheckEnvironment environment;
        environment.fetch = [windowGone](const std::string& address) {
            HttpGetSettings settings;
            settings.cancel = windowGone.get();
            return HttpGetText(address, settings);
        };
        environment.runningVersion = [programPath] { return GetFileVersionString(programPath); };
        environment.runOnWindowThread = [windowGone](const std::function<void()>& step) {
            RunOnWindowThread(step, windowGone);
        };
        RunUpdateCheck(ports, updateUrl, environment);
    });
}

}  // namespace plumade
