#include "install/http_get.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <sstream>

#include "text/error.h"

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

    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A server that drips its answer must not hold the check forever, nor a
    // long one fill the memory: one deadline, and a cap on the body.
    bool timedOut = false;
    bool tooLong = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply.get(), [&] {
        timedOut = true;
        reply->abort();
    });
    deadline.start(settings.timeoutMs);
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(), [&](qint64 received, qint64 total) {
        if (received > settings.maxBytes || total > settings.maxBytes) {
            tooLong = true;
            reply->abort();
        }
    });
    // The abort is queued to this thread's loop, which the cancelling thread wakes.
    Cancellation never;
    QNetworkReply* const pending = reply.get();
    const Cancellation::Subscription cancelled = (settings.cancel ? *settings.cancel : never).OnCancel([pending] {
        QMetaObject::invokeMethod(pending, [pending] { pending->abort(); }, Qt::QueuedConnection);
    });
    if (!reply->isFinished()) loop.exec();

    if (tooLong) throw Error("The update file is longer than " + std::to_string(settings.maxBytes / 1024) + " KiB");
    if (timedOut) throw Error("No complete answer from the server within " + Seconds(settings.timeoutMs) + " seconds");
    // An answer with an error status still carries the body the check reads.
    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    const bool failed = reply->error() != QNetworkReply::NoError;
    if (failed && (!answered || reply->error() == QNetworkReply::TooManyRedirectsError)) {
        throw Error(reply->errorString().toStdString());
    }
    return QString::fromUtf8(reply->readAll()).toStdU16String();
}

}  // namespace plumade
