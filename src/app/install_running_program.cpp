#include <QFile>

#include "app/window_ports.h"
#include "export/converter_command.h"
#include "install/ensure_installed.h"
#include "install/platform/posix_install_platform.h"

namespace plumade {

void InstallRunningProgram(UiOperations& ui) {
    PosixInstallPlatform platform;
    QFile icon(QStringLiteral(":/icons/plumade.svg"));
    icon.open(QIODevice::ReadOnly);
    EnsureInstalled(ui, platform, kConverterCompanionFiles, icon.readAll().toStdString());
}

}  // namespace plumade
