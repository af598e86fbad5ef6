#pragma once
// A push button showing its caption with the icon to the right of it, a fixed
// gap between them, both centred together.
#include <QPushButton>

namespace plumade {

class CaptionIconButton : public QPushButton {
    Q_OBJECT
public:
    CaptionIconButton(const QString& caption, const QIcon& icon, int gap, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int gap_;
};

}  // namespace plumade
