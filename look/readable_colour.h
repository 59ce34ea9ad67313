// Keeps a fixed colour readable on whatever background the theme gives it.
#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace morvane {

// The contrast ratio of two colours, 1 to 21 (WCAG 2: relative luminance).
double ContrastRatio(const QColor &a, const QColor &b);

// The minimum contrast of text against its background (WCAG 2, level AA).
inline constexpr double kReadableContrast = 4.5;

// colour itself when it stands out from background by at least
// kReadableContrast, or on a background too light for any lighter colour to
// help (the light backgrounds the fixed colours were chosen for); otherwise
// the least lightened colour of the same hue that does.
QColor ReadableOn(const QColor &colour, const QColor &background);

// Gives widget's role the fixed colour, made readable on its background role,
// and keeps it so when the palette changes (a theme switched while it runs).
void SetFixedColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour,
                    QPalette::ColorRole backgroundRole = QPalette::Window);

} // namespace morvane
