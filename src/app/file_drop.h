#pragma once
// Dragging files over the window: one Markdown or text file is taken, any
// other file refused, so a dropped file never turns into its address.
#include <QString>
#include <optional>

class QDropEvent;

namespace plumade {

// For a drag that carries files: accepts it when it is one Markdown or text
// file on this machine and refuses it otherwise. False for drags without
// files (text from another program), which the caller handles as before.
bool AnswerFileDrag(QDropEvent* event);

// The dropped file's path, when the drop carries one that AnswerFileDrag accepts.
std::optional<QString> DroppedFilePath(const QDropEvent* event);

}  // namespace plumade
