#include "app/open_file_dialog.h"

#include <QFileDialog>

namespace plumade {

std::optional<std::string> ChooseAnswerFile(QWidget* owner) {
    const QString path = QFileDialog::getOpenFileName(owner, QStringLiteral("Open File"), QString(),
                                                      QStringLiteral("Markdown and text files (*.md *.markdown *.txt)"));
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

}  // namespace plumade
