#pragma once
// The dialog of Ctrl+O: a Markdown or text file whose text goes into the editor.
#include <optional>
#include <string>

class QWidget;

namespace plumade {

// The chosen file's path (UTF-8); empty when cancelled.
std::optional<std::string> ChooseAnswerFile(QWidget* owner);

}  // namespace plumade
