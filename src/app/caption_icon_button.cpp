/*
 * Paints the button in two passes. First the style draws the bare panel with the text and icon
 * removed. Then the caption, and the icon if there is one, are drawn by hand side by side and
 * centred as one block.
 */
#include "app/caption_icon_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace plumade {

CaptionIconButton::CaptionIconButton(const QString& caption, const QIcon& icon, int gap, QWidget* parent)
    : QPushButton(icon, caption, parent), gap_(gap) {}

void CaptionIconButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton panel;
    initStyleOption(&panel);
    // Clearing the text and the icon leaves the style only the frame to draw, so neither is drawn
    // twice.
    panel.text.clear();
    panel.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, panel);

    const int captionWidth = fontMetrics().size(Qt::TextShowMnemonic, text()).width();
    // Without an icon the caption stands alone in the middle.
    const bool withIcon = !icon().isNull();
    const QSize iconArea = iconSize();
    // With width 200, a caption 80 wide, a gap of 6 and a 16-pixel icon, left is (200 - 80 - 22) /
    // 2 = 49, and the icon starts at 49 + 80 + 6 = 135.
    const int left = (width() - captionWidth - (withIcon ? gap_ + iconArea.width() : 0)) / 2;
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(QRect(left, 0, captionWidth, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, text());
    if (!withIcon) return;
    const QRect iconRect(QPoint(left + captionWidth + gap_, (height() - iconArea.height()) / 2), iconArea);
    // The icon mode follows the button's enabled state.
    icon().paint(&painter, iconRect, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
}

}  // namespace plumade
