#pragma once
// Icons read from their file only when first drawn. Made at once, the window's
// SVG icons would load Qt's SVG engine and parse every file before the window
// can appear; drawn, they are needed only once it has.
#include <QIcon>
#include <QString>

namespace plumade {

QIcon DeferredIcon(const QString& path);

}  // namespace plumade
