/*
 * Lets a drag through only when it carries exactly one local file whose name IsAnswerFileName
 * approves.
 */
#include "app/file_drop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "export/answer_files.h"

namespace plumade {

std::optional<QString> DroppedFilePath(const QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // Several files, or a remote URL, are refused.
    if (urls.size() != 1 || !urls.first().isLocalFile()) return std::nullopt;
    const QString path = urls.first().toLocalFile();
    if (!IsAnswerFileName(path.toStdString())) return std::nullopt;
    return path;
}

bool AnswerFileDrag(QDropEvent* event) {
    if (!event->mimeData()->hasUrls()) return false;
    if (DroppedFilePath(event))
        event->acceptProposedAction();
    else
        event->ignore();
    // True even for a refused drag, so the caller does not treat the file's URL as dropped text.
    return true;
}

}  // namespace plumade
