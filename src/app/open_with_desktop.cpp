#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <optional>

#include "app/window_ports.h"

namespace plumade {

namespace {

// xdg-open mostly reports a missing handler within a second or two. Where it
// runs the application itself (no desktop environment it knows), or on a
// busy machine, it is still running at the end of the wait: then whether the
// target opened is not known.
constexpr int kVerdictWaitMs = 3000;

}  // namespace

Opening OpenWithDesktop(const std::string& target) {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) return Opening::Refused;
    // Lives on past this call when the application keeps it running; it goes
    // when it ends, or with the program.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(opener);
    process->setArguments({QString::fromStdString(target)});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);

    QEventLoop wait;
    std::optional<Opening> opened;
    QObject::connect(process, &QProcess::finished, &wait, [&](int exitCode, QProcess::ExitStatus status) {
        opened = status == QProcess::NormalExit && exitCode == 0 ? Opening::Opened : Opening::Refused;
        wait.quit();
    });
    QObject::connect(process, &QProcess::errorOccurred, &wait, [&](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        opened = Opening::Refused;
        wait.quit();
        process->deleteLater();
    });
    QTimer::singleShot(kVerdictWaitMs, &wait, &QEventLoop::quit);
    process->start();
    // The window goes on painting meanwhile, but takes no input.
    if (!opened) wait.exec(QEventLoop::ExcludeUserInputEvents);
    return opened.value_or(Opening::Unknown);
}

}  // namespace plumade
