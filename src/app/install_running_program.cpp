/*
 * Installs the running program, then welcomes the user and hands the command line's files to the
 * installed copy. EnsureInstalled gets the bytes of the icon file at kProgramIconPath and the
 * companion files: the converter's, then the tutorial web view and HTTP modules.
 */
#include <QCoreApplication>
#include <QFile>

#include <plumade/companion_files.h>

#include "app/install_welcome.h"
#include "app/program_icon.h"
#include "app/tutorial_web_view.h"
#include "app/window_ports.h"
#include "install/ensure_installed.h"
#include "install/http_get.h"
#include "install/platform/install_platform.h"

namespace plumade {

void InstallRunningProgram(MessageBoxPort& boxes, ProgramEndPort& programEnd) {
    // The files to open, as the command line gave them, for the installed copy.
    std::vector<std::string> files;
    // mid(1) skips the program's own path; the arguments are passed on in the local 8-bit
    // encoding.
    for (const QString& argument : QCoreApplication::arguments().mid(1)) {
        files.push_back(argument.toLocal8Bit().toStdString());
    }
    InstallProgram(boxes, programEnd, *SystemInstallPlatform(), files);
}

void InstallProgram(MessageBoxPort& boxes, ProgramEndPort& programEnd, InstallPlatform& platform,
                    const std::vector<std::string>& files) {
    QFile icon(QString::fromLatin1(kProgramIconPath));
    icon.open(QIODevice::ReadOnly);
    std::vector<std::string> companions = kConverterCompanionFiles;
    companions.emplace_back(kTutorialWebViewModule);
    companions.emplace_back(kHttpModule);
    // WelcomeAndHandOver runs after EnsureInstalled returns, acting on its outcome.
    WelcomeAndHandOver(boxes, programEnd, platform,
                       EnsureInstalled(platform, companions, icon.readAll().toStdString()), files);
}

}  // namespace plumade
