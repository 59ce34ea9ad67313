// Plays enhanced (EMF) and Windows (WMF) metafiles into an image at 96 dpi.
// Every record is checked against the data before it is read; damaged data
// gives a null image.
#pragma once

#include <QByteArray>
#include <QImage>

namespace morvane {

// Largest side of a metafile picture; larger ones are drawn scaled down to it.
inline constexpr int kMaxMetafileSide = 2048;

QImage PlayEnhancedMetafile(const QByteArray &data);
QImage PlayWindowsMetafile(const QByteArray &data);

} // namespace morvane
