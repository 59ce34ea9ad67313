#pragma once

#include <QFont>
#include <QString>

namespace morvane {

// A font of the window designs: a family ("Arial", "MS Sans Serif") and a
// character height in pixels. Where the family is missing, Liberation Sans,
// metric-compatible with Arial, stands in.
QFont DesignFont(const QString &family, int pixelHeight, bool bold = false);

} // namespace morvane
