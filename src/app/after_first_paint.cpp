#include "app/after_first_paint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace plumade {

namespace {

// Watches the window for its first paint, hands the work to the event loop
// and goes.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget* window, std::function<void()> work) : QObject(window), work_(std::move(work)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, watched, std::move(work_));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> work_;
};

}  // namespace

void RunAfterFirstPaint(QWidget* window, std::function<void()> work) {
    if (window->isVisible() && !window->visibleRegion().isEmpty()) {
        QTimer::singleShot(0, window, std::move(work));
        return;
    }
    new FirstPaintWatch(window, std::move(work));
}

}  // namespace plumade
