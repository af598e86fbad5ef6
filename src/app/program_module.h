#pragma once
// Parts of the program that live in modules beside it and are loaded only
// when first needed, so that the window does not wait for their libraries.
#include <QString>
#include <QtGlobal>

namespace plumade {

// Where the module `fileName` lies: beside the program, or in its module
// folder when the program comes from a distribution package.
QString ProgramModulePath(const char* fileName);

// The function `entry` of the module at `path`, loaded for the rest of the
// run. Null when the module cannot be loaded or lacks the entry; `failure`,
// when given, then says why in the loader's words.
QFunctionPointer ResolveModuleEntry(const QString& path, const char* entry, QString* failure = nullptr);

template <typename Function>
Function FindModuleEntry(const QString& path, const char* entry, QString* failure = nullptr) {
    return reinterpret_cast<Function>(ResolveModuleEntry(path, entry, failure));
}

}  // namespace plumade
