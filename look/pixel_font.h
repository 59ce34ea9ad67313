#pragma once

#include <QFont>
#include <QString>

namespace morvane {

// The font a window's texts are laid out for: a family ("Arial", "MS Sans
// Serif") and a character height in pixels. Where the family is missing,
// Liberation Sans, metric-compatible with Arial, takes its place.
QFont PixelFont(const QString &family, int pixelHeight, bool bold = false);

} // namespace morvane
