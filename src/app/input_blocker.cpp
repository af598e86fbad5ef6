/*
 * Installs an application-wide event filter that swallows the input events listed in IsInput for
 * every widget of one window except one control. A close request for the window is swallowed too
 * and turned into the onClose callback. The filter works from construction until destruction.
 */
#include "app/input_blocker.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <utility>

namespace plumade {

namespace {

bool IsInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::Close:
            return true;
        default:
            return false;
    }
}

}  // namespace

InputBlocker::InputBlocker(QWidget* window, QWidget* stillTakingInput, std::function<void()> onClose)
    : window_(window), stillTakingInput_(stillTakingInput), onClose_(std::move(onClose)) {
    // Installed on qApp rather than the window, so events aimed at child widgets pass through it
    // too.
    qApp->installEventFilter(this);
}

InputBlocker::~InputBlocker() { qApp->removeEventFilter(this); }

bool InputBlocker::eventFilter(QObject* watched, QEvent* event) {
    // Non-input events and objects that are not widgets pass; so do widgets of other windows,
    // whose window() differs.
    if (!IsInput(event->type()) || !watched->isWidgetType()) return false;
    const auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != window_ || widget == stillTakingInput_) return false;
    // Only a Close aimed at the window itself calls onClose; the event is still ignored, so the
    // window stays.
    if (event->type() == QEvent::Close && widget == window_) onClose_();
    event->ignore();
    return true;
}

}  // namespace plumade
