// Plays enhanced (EMF) and Windows (WMF) metafiles into an image at 96 dpi.
// Every record is checked against the data before it is read; damaged data
// gives a null image.
#pragma once

#include "pictures/decode_stop.h"
#include "pictures/picture_view.h"

#include <QByteArray>
#include <QImage>

namespace morvane {

// Largest side of a metafile picture; larger ones are drawn scaled down to it.
inline constexpr int kMaxMetafileSide = 2048;

// Plays the part of the picture that view shows; fullSize, when given,
// receives the whole picture's size. A picture whose drawing work exceeds
// MetafileBudget's limit, or that is still playing when stop is reached,
// gives a null image like damaged data.
QImage PlayEnhancedMetafile(const QByteArray &data, const PictureView &view = {}, QSize *fullSize = nullptr,
                            const DecodeStop &stop = {});
QImage PlayWindowsMetafile(const QByteArray &data, const PictureView &view = {}, QSize *fullSize = nullptr,
                           const DecodeStop &stop = {});

} // namespace morvane
