#include "http_get.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <memory>

#include "cleanup/error.h"

namespace plumade {

Text HttpGetText(const std::string& url, const HttpGetSettings& settings) {
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(QString::fromStdString(url)));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(settings.maxRedirects);
    request.setTransferTimeout(settings.timeoutMs);

    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer cancelWatch;
    if (settings.cancel) {
        QObject::connect(&cancelWatch, &QTimer::timeout, reply.get(), [&] {
            if (*settings.cancel) reply->abort();
        });
        cancelWatch.start(100);
    }
    if (!reply->isFinished()) loop.exec();

    // An answer with an error status still carries the body the check reads.
    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    const bool failed = reply->error() != QNetworkReply::NoError;
    if (failed && (!answered || reply->error() == QNetworkReply::TooManyRedirectsError)) {
        throw Error(reply->errorString().toStdString());
    }
    return QString::fromUtf8(reply->readAll()).toStdU16String();
}

}  // namespace plumade
