#include "app/program_module.h"

#include <QCoreApplication>
#include <QLibrary>
#include <plumade/maker_details.h>

namespace plumade {

QString ProgramModulePath(const char* fileName) {
    QString folder = QCoreApplication::applicationDirPath();
    if (*maker::kModuleFolder != '\0') folder += QLatin1Char('/') + QString::fromUtf8(maker::kModuleFolder);
    return folder + QLatin1Char('/') + QString::fromUtf8(fileName);
}

QFunctionPointer ResolveModuleEntry(const QString& path, const char* entry, QString* failure) {
    // The library stays loaded when `module` goes: what it makes outlives this call.
    QLibrary module(path);
    const QFunctionPointer function = module.resolve(entry);
    if (!function && failure) *failure = module.errorString();
    return function;
}

}  // namespace plumade
