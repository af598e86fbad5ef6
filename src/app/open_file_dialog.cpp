#include "app/open_file_dialog.h"

#include <QFileDialog>

#include "app/user_settings.h"

namespace plumade {

std::optional<std::string> ChooseAnswerFile(QWidget* owner) {
    // Answers tend to come from one folder: start where the last one came from.
    const QString path = QFileDialog::getOpenFileName(owner, QStringLiteral("Open File"), LastOpenFolder(),
                                                      QStringLiteral("Markdown and text files (*.md *.markdown *.txt)"));
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

}  // namespace plumade
