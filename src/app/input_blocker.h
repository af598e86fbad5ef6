#pragma once
// While alive, the window and everything in it but one control take no input:
// clicks, keys, wheel and drops are dropped, and a request to close the window
// is passed to onClose instead. Painting, the window's shortcuts and other
// windows (a message box) go on as usual.
#include <QObject>
#include <functional>

class QWidget;

namespace plumade {

class InputBlocker : public QObject {
public:
    // `stillTakingInput` (may be null) goes on taking input as before.
    InputBlocker(QWidget* window, QWidget* stillTakingInput, std::function<void()> onClose);
    ~InputBlocker() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QWidget* stillTakingInput_;
    std::function<void()> onClose_;
};

}  // namespace plumade
