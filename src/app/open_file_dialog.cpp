#include "app/open_file_dialog.h"

#include <QFileDialog>

#include "app/user_settings.h"
#include "export/answer_files.h"

namespace plumade {

std::optional<std::string> ChooseAnswerFile(QWidget* owner) {
    QStringList masks;
    for (const std::string& extension : kAnswerFileExtensions) masks << QStringLiteral("*") + QString::fromStdString(extension);
    // Answers tend to come from one folder: start where the last one came from.
    const QString path = QFileDialog::getOpenFileName(owner, QStringLiteral("Open File"), LastOpenFolder(),
                                                      QStringLiteral("Markdown and text files (%1)").arg(masks.join(u' ')));
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

}  // namespace plumade
