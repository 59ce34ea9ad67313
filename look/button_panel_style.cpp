#include "look/button_panel_style.h"

#include "look/whole_pixels.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionToolButton>

#include <algorithm>
#include <utility>

namespace morvane {
namespace {

// Lower panels have the inner line's corners cut down to the height, and plain
// rectangles at 3 px and less: shapes the corner columns were not measured for.
constexpr int kMinimumHeight = 7;

uint ButtonFeatures(const QStyleOption *option)
{
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    return button ? uint(button->features) : 0u;
}

// A flat push button that is not down: Fusion draws nothing, or the default
// button's lines straight on the caller's painter, with its render hints.
bool IsFlatAndUp(const QStyleOption *option)
{
    return (ButtonFeatures(option) & QStyleOptionButton::Flat) &&
           !(option->state & (QStyle::State_Sunken | QStyle::State_On));
}

// The panel at full width: each row's corner columns from the slice, its
// middle column repeated between them.
QImage Widen(const QImage &slice, int width)
{
    constexpr int corner = ButtonPanelStyle::kCornerColumns;
    QImage panel(width, slice.height(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < slice.height(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(slice.constScanLine(y));
        auto *to = reinterpret_cast<QRgb *>(panel.scanLine(y));
        std::copy(from, from + corner, to);
        std::fill(to + corner, to + width - corner, from[corner]);
        std::copy(from + corner + 1, from + ButtonPanelStyle::kSliceWidth, to + width - corner);
    }
    return panel;
}

// The base's panel for option at the slice's width, on transparent pixels.
template<typename Option>
QImage RenderSlice(const QStyle &base, const Option &option, const QWidget *widget)
{
    Option narrow(option);
    narrow.rect = QRect(0, 0, ButtonPanelStyle::kSliceWidth, option.rect.height());
    QImage slice(narrow.rect.size(), QImage::Format_ARGB32_Premultiplied);
    slice.fill(Qt::transparent);
    QPainter painter(&slice);
    base.drawPrimitive(QStyle::PE_PanelButtonCommand, &narrow, &painter, widget);
    painter.end();
    return slice;
}

} // namespace

bool ButtonPanelStyle::SliceKey::operator==(const SliceKey &other) const
{
    return state == other.state && direction == other.direction && palette == other.palette &&
           height == other.height && features == other.features &&
           applicationPixelRatio == other.applicationPixelRatio;
}

ButtonPanelStyle::ButtonPanelStyle(const QString &baseStyleName)
    : QProxyStyle(QStyleFactory::create(baseStyleName))
{
}

void ButtonPanelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                     const QWidget *widget) const
{
    if (element == PE_PanelButtonCommand && DrawFromSlice(option, painter, widget))
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

bool ButtonPanelStyle::DrawFromSlice(const QStyleOption *option, QPainter *painter,
                                     const QWidget *widget) const
{
    // Where the panel's pixels map one to one onto the device's, as they do
    // from Fusion's own image; anything else the base draws as it would.
    const QRect &rect = option->rect;
    if (!IsWholePixelTranslation(painter->combinedTransform()) || painter->device()->devicePixelRatio() != 1 ||
        rect.width() <= kSliceWidth || rect.height() < kMinimumHeight || IsFlatAndUp(option))
        return false;
    const QImage *slice = Slice(option, widget);
    if (!slice)
        return false;
    painter->drawImage(rect.topLeft(), Widen(*slice, rect.width()));
    return true;
}

const QImage *ButtonPanelStyle::Slice(const QStyleOption *option, const QWidget *widget) const
{
    const SliceKey key{uint(option->state), int(option->direction), option->palette.cacheKey(),
                       option->rect.height(), ButtonFeatures(option), qApp->devicePixelRatio()};
    if (const QImage *slice = slices_.object(key))
        return slice;

    // The same option but for its width: push buttons and tool buttons (whose
    // panel Fusion draws as this one) keep their own fields.
    QImage slice;
    if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option))
        slice = RenderSlice(*baseStyle(), *button, widget);
    else if (const auto *toolButton = qstyleoption_cast<const QStyleOptionToolButton *>(option))
        slice = RenderSlice(*baseStyle(), *toolButton, widget);
    else
        slice = RenderSlice(*baseStyle(), *option, widget);
    return slices_.insert(key, new QImage(std::move(slice))) ? slices_.object(key) : nullptr;
}

bool InstallButtonPanelStyle()
{
    const QString name = QApplication::style()->name();
    if (name.compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        return false;
    QApplication::setStyle(new ButtonPanelStyle(name));
    return true;
}

} // namespace morvane
