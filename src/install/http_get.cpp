#include "http_get.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <sstream>

#include "cleanup/error.h"

namespace plumade {
namespace {

std::string Seconds(int milliseconds) {
    std::ostringstream text;
    text << milliseconds / 1000.0;
    return text.str();
}

}  // namespace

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
        // The client reports its own time limit as a cancelled operation.
        const bool timedOut = reply->error() == QNetworkReply::OperationCanceledError &&
                              !(settings.cancel && *settings.cancel);
        if (timedOut) throw Error("No answer from the server within " + Seconds(settings.timeoutMs) + " seconds");
        throw Error(reply->errorString().toStdString());
    }
    return QString::fromUtf8(reply->readAll()).toStdU16String();
}

}  // namespace plumade
