/*
 * Gives the window's ribbon, EXPORT panel and status bar their flat look through a proxy style
 * over Fusion, plus palettes. Custom elements are painted as rounded panels by DrawPanel, and
 * every other element falls back to Fusion. The sizes reported by pixelMetric and sizeFromContents
 * come from the same padding and room constants the drawing code removes again, so a widget's size
 * hint matches its painted layout. drawComplexControl places the scroll bar handle with this
 * style's own subControlRect. ApplyWindowLook makes one style owned by the window, sets it widget
 * by widget, and picks colours by object name and the "ribbonRole" property.
 */
#include "app/window_style.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>

namespace plumade {

namespace {

namespace colour {
const QColor plum(0x5b, 0x3a, 0x8e);
const QColor deepPlum(0x4b, 0x2d, 0x78);
const QColor lightPlum(0x8a, 0x6b, 0xb8);
const QColor text(0x26, 0x26, 0x26);
const QColor caption(0x6b, 0x6b, 0x6b);
const QColor groupLine(0xe4, 0xdf, 0xea);
const QColor hoverFill(0xf1, 0xeb, 0xf8);
const QColor hoverEdge(0xd7, 0xc8, 0xec);
const QColor pressedFill(0xe3, 0xd6, 0xf2);
const QColor pressedEdge(0xbf, 0xa8, 0xdf);
const QColor indicatorEdge(0x7d, 0x73, 0x90);
const QColor tabRowHoverFill(0x6f, 0x4e, 0xa3);
const QColor exportHoverFill(0x6c, 0x4a, 0xa0);
const QColor exportFocusEdge(0xc9, 0xb6, 0xe6);
const QColor scrollTrack(0xf4, 0xf1, 0xf8);
const QColor scrollHandle(0xc9, 0xbe, 0xdb);
}  // namespace colour

// The fill and edge of a rounded panel; a transparent colour leaves it out.
struct Panel {
    QColor fill = Qt::transparent;
    QColor edge = Qt::transparent;
    // Counts only when the edge has nonzero alpha; DrawPanel then insets the fill by this width.
    qreal edgeWidth = 1;
    qreal radius = 3;
};

// The edge as the ring between two rounded rectangles rather than a stroked
// line, which antialiasing would spread over two pixels.
void DrawPanel(QPainter* painter, const QRect& area, const Panel& panel) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    const QRectF outer(area);
    // An edge with zero alpha takes no room, so the fill covers the whole area.
    const qreal edge = panel.edge.alpha() ? panel.edgeWidth : 0;
    const QRectF inner = outer.adjusted(edge, edge, -edge, -edge);
    // The inner radius shrinks by the edge width, so the ring keeps an even width around the
    // corners. For example, radius 4 with a 2-pixel edge gives an inner radius of 2. The value is
    // clamped at 0 when the edge is wider than the radius.
    const qreal innerRadius = std::max<qreal>(0, panel.radius - edge);
    if (edge > 0) {
        QPainterPath ring;
        ring.addRoundedRect(outer, panel.radius, panel.radius);
        QPainterPath hole;
        hole.addRoundedRect(inner, innerRadius, innerRadius);
        painter->setBrush(panel.edge);
        painter->drawPath(ring.subtracted(hole));
    }
    painter->setBrush(panel.fill);
    painter->drawRoundedRect(inner, innerRadius, innerRadius);
    // Undoes the antialiasing, pen and brush set above, so the caller's painter state is
    // unchanged.
    painter->restore();
}

bool IsTabRowButton(const QWidget* widget) {
    // Matches by the parent's object name, the same name ApplyWindowLook looks up to colour the
    // row; renaming it changes both. A null widget is not on the row.
    return widget && widget->parentWidget() && widget->parentWidget()->objectName() == QLatin1String("ribbonTabRow");
}

bool Has(const QStyleOption* option, QStyle::StateFlag flag) { return option->state.testFlag(flag); }

// A tool button's panel: on the tab row in its colours, in the group area in
// the light ones; a later state's colour wins over an earlier one's.
Panel ToolButtonPanel(const QStyleOption* option, const QWidget* widget) {
    // Hover needs the button to be enabled, so a disabled button never lights up.
    const bool hover = Has(option, QStyle::State_MouseOver) && Has(option, QStyle::State_Enabled);
    const bool pressed = Has(option, QStyle::State_Sunken);
    const bool focus = Has(option, QStyle::State_HasFocus);
    Panel panel;
    if (IsTabRowButton(widget)) {
        // Brace assignment replaces the whole Panel, restoring the default edge width of 1 and
        // radius of 3.
        if (hover) panel = {colour::tabRowHoverFill, colour::lightPlum};
        // A checked or pressed button is filled deep plum but keeps the hover edge. For example, a
        // hovered and checked button gets a deepPlum fill with a lightPlum edge.
        if (pressed || Has(option, QStyle::State_On)) panel.fill = colour::deepPlum;
        if (focus) panel.edge = Qt::white;
    } else {
        if (hover) panel = {colour::hoverFill, colour::hoverEdge};
        // In the group area, pressing replaces the hover colours entirely rather than mixing with
        // them.
        if (pressed) panel = {colour::pressedFill, colour::pressedEdge};
        // Focus changes only the edge, so a focused button without hover shows an edge around a
        // transparent fill.
        if (focus) panel.edge = colour::plum;
    }
    return panel;
}

// Room between a tool button's edge and its icon and caption.
QMargins ToolButtonPadding(const QWidget* widget) {
    // The edge's pixel, then the padding.
    return IsTabRowButton(widget) ? QMargins(7, 3, 7, 3) : QMargins(1, 2, 1, 2);
}

// Room that a tool button leaves around its icon and caption, beyond its padding.
constexpr QSize kToolButtonSlack(3, 3);

// A check box's or radio button's room around its contents (the focus edge's
// pixel, then the padding) and between its indicator and caption.
struct ToggleRoom {
    QMargins margins;
    int spacing;
};

ToggleRoom ToggleRoomOf(QStyle::ControlElement element) {
    // Margins and spacing that sizeFromContents adds, drawControl removes and pixelMetric reports.
    // A check box takes 3 columns of margin horizontally and 6 rows vertically; a radio button
    // takes 4 and 6.
    return element == QStyle::CE_RadioButton ? ToggleRoom{QMargins(2, 3, 2, 3), 4} : ToggleRoom{QMargins(2, 3, 1, 3), 5};
}

constexpr int kIndicatorSize = 15;  // a 13-pixel mark inside a 1-pixel edge

// The room above the tab, where the tab row shows, and the tab's padding.
constexpr int kTabTopRoom = 4;
// sizeFromContents adds the same padding, so a tab's hint is its text plus 32 wide and plus 15
// tall with kTabTopRoom.
const QMargins kTabPadding(16, 5, 16, 6);

constexpr int kScrollBarExtent = 10;
// Also the lower bound that subControlRect clamps a proportional handle to.
constexpr int kScrollBarHandleMin = 32;

}  // namespace

// Fusion is the base style, which the proxy takes ownership of. The two marks are loaded from Qt
// resources when the style is constructed.
WindowStyle::WindowStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))),
      checkMark_(QStringLiteral(":/icons/check_mark.png")),
      radioMark_(QStringLiteral(":/icons/radio_mark.png")) {}

void WindowStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const {
    switch (element) {
    case PE_FrameFocusRect:
        return;  // the edges show the focus
    case PE_IndicatorCheckBox:
    case PE_IndicatorRadioButton: {
        const bool radio = element == PE_IndicatorRadioButton;
        const bool hover = Has(option, State_MouseOver) && Has(option, State_Enabled);
        // On the 15-pixel indicator, radius 7 makes a radio box nearly round; a check box gets
        // slight rounding.
        Panel box{Qt::white, colour::indicatorEdge, 1, radio ? 7.0 : 2.0};
        // Hover replaces the fill and edge but keeps the radius chosen above.
        if (hover) box = {colour::hoverFill, colour::plum, 1, box.radius};
        // Sunken overrides the hover fill, while the hover edge stays.
        if (Has(option, State_Sunken)) box.fill = colour::pressedFill;
        DrawPanel(painter, option->rect, box);
        // Only State_On paints a mark. It is drawn one pixel in, inside the edge.
        if (Has(option, State_On)) (radio ? radioMark_ : checkMark_).paint(painter, option->rect.adjusted(1, 1, -1, -1));
        return;
    }
    case PE_PanelButtonCommand: {
        // The EXPORT button.
        Panel panel{colour::plum, colour::deepPlum, 1, 4};
        if (Has(option, State_MouseOver)) panel.fill = colour::exportHoverFill;
        if (Has(option, State_Sunken)) panel.fill = colour::deepPlum;
        // With a 2-pixel edge, DrawPanel insets the fill by 2 and reduces its corner radius from 4
        // to 2.
        if (Has(option, State_HasFocus)) panel.edge = colour::exportFocusEdge, panel.edgeWidth = 2;
        DrawPanel(painter, option->rect, panel);
        return;
    }
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void WindowStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
    switch (element) {
    case CE_CheckBox:
    case CE_RadioButton: {
        // The focus panel covers the whole control, caption included, and is drawn before the
        // contents.
        if (Has(option, State_HasFocus))
            DrawPanel(painter, option->rect, {colour::hoverFill, colour::lightPlum, 1, 2});
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        // With an option that is not a button option, only the focus panel, if any, is drawn.
        if (!button) return;
        QStyleOptionButton contents(*button);
        // Removes the margins sizeFromContents added, so Fusion lays out the indicator and caption
        // inside them.
        contents.rect = option->rect.marginsRemoved(ToggleRoomOf(element).margins);
        QProxyStyle::drawControl(element, &contents, painter, widget);
        return;
    }
    case CE_TabBarTab: {
        const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
        if (!tab) return;
        const QRect shape = tab->rect.adjusted(0, kTabTopRoom, 0, 0);
        painter->save();
        painter->setClipRect(shape);
        // Rounded at the top only: the bottom corners go below the clip.
        DrawPanel(painter, shape.adjusted(0, 0, 0, 4), {Qt::white, Qt::transparent, 0, 3});
        painter->restore();
        // The text is centred inside the padding and coloured by the palette's WindowText, which
        // ApplyWindowLook sets to deep plum on the "ribbonTabs" bar.
        drawItemText(painter, shape.marginsRemoved(kTabPadding), Qt::AlignCenter | Qt::TextShowMnemonic,
                     tab->palette, Has(option, State_Enabled), tab->text, QPalette::WindowText);
        return;
    }
    default:
        QProxyStyle::drawControl(element, option, painter, widget);
    }
}

void WindowStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                     const QWidget* widget) const {
    switch (control) {
    case CC_ToolButton: {
        const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
        // An option of the wrong type draws nothing.
        if (!button) return;
        DrawPanel(painter, option->rect, ToolButtonPanel(option, widget));
        QStyleOptionToolButton label(*button);
        // Removes the padding that sizeFromContents added around the label.
        label.rect = option->rect.marginsRemoved(ToolButtonPadding(widget));
        // Calls this style's drawControl, which passes CE_ToolButtonLabel on to the proxy's base.
        drawControl(CE_ToolButtonLabel, &label, painter, widget);
        return;
    }
    case CC_ScrollBar: {
        // The whole bar gets the track colour; no arrows or frame are drawn.
        painter->fillRect(option->rect, colour::scrollTrack);
        const QRect handle = subControlRect(control, option, SC_ScrollBarSlider, widget);
        // Only hovering the handle itself, not the track, lights it.
        const bool overHandle = Has(option, State_MouseOver) && option->activeSubControls.testFlag(SC_ScrollBarSlider);
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        // The inset runs across the bar, so on the 10-pixel bar the handle is 6 pixels thick.
        const QMargins inset = bar && bar->orientation == Qt::Vertical ? QMargins(2, 0, 2, 0) : QMargins(0, 2, 0, 2);
        DrawPanel(painter, handle.marginsRemoved(inset),
                  {overHandle ? colour::lightPlum : colour::scrollHandle, Qt::transparent, 0, 3});
        return;
    }
    default:
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
}

QRect WindowStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const {
    // A click anywhere on a check box or radio button, caption and padding
    // included, sets it.
    if (element == SE_CheckBoxClickRect || element == SE_RadioButtonClickRect) return option->rect;
    return QProxyStyle::subElementRect(element, option, widget);
}

// A scroll bar without arrows: the handle runs the whole length.
QRect WindowStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                  const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    // Every other complex control, or an option that is not a slider option, keeps the base
    // geometry.
    if (control != CC_ScrollBar || !bar) return QProxyStyle::subControlRect(control, option, part, widget);
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const int length = horizontal ? bar->rect.width() : bar->rect.height();
    const int range = bar->maximum - bar->minimum;
    // The handle is proportional to the page's share of the whole. With length 200, range 900 and
    // page step 100, it is 200*100/1000 = 20, clamped up to 32. The product is computed in 64
    // bits. A range of 0 fills the length.
    const int handleLength =
        range > 0 ? std::clamp(int(qint64(length) * bar->pageStep / (range + bar->pageStep)), kScrollBarHandleMin, length)
                  : length;
    // The handle's start maps the position onto the free length. In the example above, 168 pixels
    // are free, and the middle value 450 of 0..900 starts the handle at 84.
    const int start = sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition, length - handleLength,
                                              bar->upsideDown);
    int from = 0;
    int to = 0;  // along the bar, before the end
    switch (part) {
    case SC_ScrollBarSlider:
        from = start, to = start + handleLength;
        break;
    case SC_ScrollBarSubPage:
        to = start;
        break;
    case SC_ScrollBarAddPage:
        from = start + handleLength, to = length;
        break;
    case SC_ScrollBarGroove:
        to = length;
        break;
    default:
        // Arrow buttons and any other part get an empty rectangle, so they take no room.
        return {};
    }
    const QRect along = horizontal ? QRect(from, 0, to - from, bar->rect.height())
                                   : QRect(0, from, bar->rect.width(), to - from);
    // Moves the bar-relative rectangle into the bar's coordinates and mirrors it for a
    // right-to-left direction.
    return visualRect(bar->direction, bar->rect, along.translated(bar->rect.topLeft()));
}

int WindowStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        // Check boxes and radio buttons share one indicator size, matching DrawPanel's box and the
        // marks' rectangle.
        return kIndicatorSize;
    case PM_CheckBoxLabelSpacing:
        return ToggleRoomOf(CE_CheckBox).spacing;
    case PM_RadioButtonLabelSpacing:
        return ToggleRoomOf(CE_RadioButton).spacing;
    case PM_TabBarTabHSpace:
    case PM_TabBarTabVSpace:
        // Zero because the tab's room comes entirely from kTabPadding and kTabTopRoom in
        // sizeFromContents.
        return 0;
    case PM_ScrollBarExtent:
        return kScrollBarExtent;
    case PM_ScrollBarSliderMin:
        return kScrollBarHandleMin;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QSize WindowStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                                    const QWidget* widget) const {
    switch (type) {
    case CT_ToolButton:
        // For example, a 24×24 icon gives 27×27, then 41×33 on the tab row or 29×31 in the group
        // area.
        return (contents + kToolButtonSlack).grownBy(ToolButtonPadding(widget));
    case CT_CheckBox:
    case CT_RadioButton: {
        const ToggleRoom room = ToggleRoomOf(type == CT_RadioButton ? CE_RadioButton : CE_CheckBox);
        // For example, a check box caption of 60×13 gives 15+5+60 = 80 wide and max(15, 13) = 15
        // tall, grown by the margins to 83×21.
        const QSize withIndicator(kIndicatorSize + room.spacing + contents.width(),
                                  std::max(kIndicatorSize, contents.height()));
        return withIndicator.grownBy(room.margins);
    }
    case CT_TabBarTab:
        return contents.grownBy(kTabPadding) + QSize(0, kTabTopRoom);
    case CT_ScrollBar:
        // Adds nothing for arrows or a frame, since subControlRect gives them no room.
        return contents;
    default:
        return QProxyStyle::sizeFromContents(type, option, contents, widget);
    }
}

namespace {

// Sets these colours on a widget and leaves the others to follow the platform.
void SetColours(QWidget* widget, std::initializer_list<std::pair<QPalette::ColorRole, QColor>> colours) {
    QPalette palette;
    for (const auto& [role, colour] : colours) palette.setColor(role, colour);
    // Palette roles pass down to children that do not set them themselves, so colours set on a
    // root reach its contents.
    widget->setPalette(palette);
}

// Makes the widget paint its Window role behind its children, which is what shows the plum tab row
// and status bar.
void Fill(QWidget* widget) { widget->setAutoFillBackground(true); }

}  // namespace

void ApplyWindowLook(QWidget* window) {
    // One style is shared by all three areas; the window deletes it as its parent.
    auto* style = new WindowStyle;
    style->setParent(window);
    auto* ribbon = window->findChild<QWidget*>(QStringLiteral("ribbon"));
    auto* statusBar = window->findChild<QWidget*>(QStringLiteral("statusBar"));
    // Expects children named "ribbon", "exportPanel" and "statusBar", whose pointers are used
    // without a check.
    for (QWidget* root : {ribbon, window->findChild<QWidget*>(QStringLiteral("exportPanel")), statusBar}) {
        root->setStyle(style);
        // A widget's style does not pass to its children, so each existing child is set here;
        // children added later keep the application style.
        for (QWidget* child : root->findChildren<QWidget*>()) child->setStyle(style);
    }

    SetColours(ribbon, {{QPalette::Window, Qt::white},
                        {QPalette::Base, Qt::white},
                        {QPalette::Button, Qt::white},
                        {QPalette::WindowText, colour::text},
                        {QPalette::Text, colour::text},
                        {QPalette::ButtonText, colour::text}});
    auto* tabRow = ribbon->findChild<QWidget*>(QStringLiteral("ribbonTabRow"));
    SetColours(tabRow, {{QPalette::Window, colour::plum}});
    Fill(tabRow);
    // The tab text colour that drawControl reads when painting CE_TabBarTab.
    SetColours(ribbon->findChild<QTabBar*>(QStringLiteral("ribbonTabs")), {{QPalette::WindowText, colour::deepPlum}});
    // Only the row's direct button children get white text, matching the white focus edge
    // ToolButtonPanel gives them.
    for (QWidget* item : tabRow->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        SetColours(item, {{QPalette::ButtonText, Qt::white}, {QPalette::WindowText, Qt::white}});
    // Fills with the white Window colour inherited from the ribbon's palette.
    Fill(ribbon->findChild<QWidget*>(QStringLiteral("ribbonGroups")));
    for (QWidget* part : ribbon->findChildren<QWidget*>()) {
        const QString role = part->property("ribbonRole").toString();
        // Parts are chosen by their "ribbonRole" property rather than by type or name.
        if (role == QLatin1String("caption")) SetColours(part, {{QPalette::WindowText, colour::caption}});
        if (role == QLatin1String("groupEdge") || role == QLatin1String("separator"))
            SetColours(part, {{QPalette::WindowText, colour::groupLine}});
    }
    // White text on the plum panel that drawPrimitive paints for PE_PanelButtonCommand.
    SetColours(window->findChild<QWidget*>(QStringLiteral("exportButton")), {{QPalette::ButtonText, Qt::white}});
    SetColours(statusBar, {{QPalette::Window, colour::plum}, {QPalette::WindowText, Qt::white}});
    Fill(statusBar);
}

}  // namespace plumade
