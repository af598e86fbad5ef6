#pragma once
// The program's UTF-16 text and Qt's strings hold the same code units.
#include <QString>

#include "text/text.h"

namespace plumade {

inline QString ToQString(const Text& text) { return QString::fromStdU16String(text); }
inline Text ToText(const QString& text) { return text.toStdU16String(); }

}  // namespace plumade
