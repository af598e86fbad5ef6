#include "app/deferred_icon.h"

#include <QIconEngine>

#include <utility>

namespace plumade {

namespace {

// Stands in for the icon of `path` and hands every request on to it, reading
// the file at the first one.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(QString path) : path_(std::move(path)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, 1.0, mode, state);
    }
    // `size` is in device pixels, as QIcon asks for it on a scaled screen.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return icon().pixmap(size / scale, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    // Only the window's own files are given, and they are there.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("plumade-deferred"); }
    QIconEngine* clone() const override { return new DeferredIconEngine(path_); }

private:
    const QIcon& icon() {
        if (icon_.isNull()) icon_ = QIcon(path_);
        return icon_;
    }

    QString path_;
    QIcon icon_;
};

}  // namespace

QIcon DeferredIcon(const QString& path) { return QIcon(new DeferredIconEngine(path)); }

}  // namespace plumade
