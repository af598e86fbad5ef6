#pragma once
// The main window's flat look: a coloured tab row over a white group area,
// and the status bar and EXPORT button in the same colour. The look sets the
// colour of everything it draws, marks and focus included, so that it reads
// the same under a light or a dark platform theme.
//
// A style and palettes rather than a style sheet: a style sheet on the window
// costs its every widget a rule match at the first show, a large share of the
// start-up time.
#include <QIcon>
#include <QProxyStyle>

namespace plumade {

class WindowStyle : public QProxyStyle {
    Q_OBJECT
public:
    WindowStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override;

private:
    // Images, not drawn paths, so that they match the marks elsewhere; and
    // not SVG, which would load Qt's SVG engine before the window can appear.
    QIcon checkMark_;
    QIcon radioMark_;
};

// Gives the window's ribbon, EXPORT panel and status bar the flat look: the
// style above, owned by the window, and their colours. The editor keeps the
// platform's look.
void ApplyWindowLook(QWidget* window);

}  // namespace plumade
