#pragma once
// While alive, the window and everything in it take no input: clicks, keys,
// wheel, drops and closing are dropped. Painting and other windows (a message
// box) go on as usual.
#include <QObject>

class QWidget;

namespace plumade {

class InputBlocker : public QObject {
public:
    explicit InputBlocker(QWidget* window);
    ~InputBlocker() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
};

}  // namespace plumade
