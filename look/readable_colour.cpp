#include "look/readable_colour.h"

#include <QEvent>
#include <QWidget>

#include <cmath>

namespace morvane {

namespace {

// kLinearChannel: the 8-bit channel values through the formula below. The
// palettes and the fixed colours are all 8-bit, so the colours every window
// checks at start are read from the table, without pow() and the pages of
// the maths library it would bring in.
#include "look/srgb_linear_table.inc"

// The sRGB transfer function of a 16-bit channel.
double Linear(int channel16)
{
    if (channel16 % 257 == 0)
        return kLinearChannel[channel16 / 257];
    const double channel = channel16 / 65535.0;
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor &colour)
{
    const QRgba64 rgb = colour.rgba64();
    return 0.2126 * Linear(rgb.red()) + 0.7152 * Linear(rgb.green()) + 0.0722 * Linear(rgb.blue());
}

// Re-applies a fixed colour whenever the widget's palette changes.
class FixedColourKeeper : public QObject {
public:
    FixedColourKeeper(QWidget *widget, QPalette::ColorRole role, const QColor &colour,
                      QPalette::ColorRole backgroundRole)
        : QObject(widget), widget_(widget), role_(role), colour_(colour), backgroundRole_(backgroundRole)
    {
        widget->installEventFilter(this);
        apply();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Setting a palette that changes nothing sends no event, so this settles.
        if (watched == widget_ && event->type() == QEvent::PaletteChange)
            apply();
        return false;
    }

private:
    void apply()
    {
        QPalette palette = widget_->palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, role_, ReadableOn(colour_, palette.color(group, backgroundRole_)));
        widget_->setPalette(palette);
    }

    QWidget *widget_;
    QPalette::ColorRole role_;
    QColor colour_;
    QPalette::ColorRole backgroundRole_;
};

} // namespace

double ContrastRatio(const QColor &a, const QColor &b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor &colour, const QColor &background)
{
    if (ContrastRatio(colour, background) >= kReadableContrast
        || ContrastRatio(Qt::white, background) < kReadableContrast)
        return colour;
    // Raise the lightness, hue and saturation kept, to the least that reads;
    // white (lightness 1) always does here.
    const QColor hsl = colour.toHsl();
    const float hue = hsl.hslHueF(), saturation = hsl.hslSaturationF();
    float low = hsl.lightnessF(), high = 1.0f;
    for (int step = 0; step < 24; ++step) {
        const float middle = (low + high) / 2;
        if (ContrastRatio(QColor::fromHslF(hue, saturation, middle), background) >= kReadableContrast)
            high = middle;
        else
            low = middle;
    }
    QColor lighter = QColor::fromHslF(hue, saturation, high).toRgb();
    // Rounded to 8 bits a channel, the colour may fall just short: one more step.
    while (ContrastRatio(lighter, background) < kReadableContrast && lighter != QColor(Qt::white)) {
        high = std::min(1.0f, high + 1.0f / 255);
        lighter = QColor::fromHslF(hue, saturation, high).toRgb();
    }
    lighter.setAlpha(colour.alpha());
    return lighter;
}

void SetFixedColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour,
                    QPalette::ColorRole backgroundRole)
{
    new FixedColourKeeper(widget, role, colour, backgroundRole);
}

} // namespace morvane
