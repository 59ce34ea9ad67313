// The picture formats the panel accepts, in the order the open-picture
// dialog lists them: the loader picks a row by extension, the dialog builds
// its file-type list from the rows.
#pragma once

#include "pictures/decode_stop.h"
#include "pictures/picture_view.h"

#include <QByteArray>
#include <QImage>

#include <array>
#include <cstddef>

class QString;

namespace morvane {

struct PictureFormat {
    const char *extension; // lower case, without the dot
    const char *dialogCaption; // the dialog's file-type entry
    // Structural check of the whole file before decode sees it; null when
    // the decoder checks everything itself.
    bool (*check)(const unsigned char *data, std::size_t size);
    // A null image when it fails; fullSize receives the whole picture's size
    // where view shows only part of it or scaled.
    // Only the metafiles heed stop: the bitmaps decode in one call of Qt's.
    QImage (*decode)(const QByteArray &data, const PictureView &view, QSize *fullSize, const DecodeStop &stop);
    const char *invalidMessage; // the user's text for data that fails either
};

const std::array<PictureFormat, 5> &PictureFormats();

// The row whose extension matches in any letter case, or null.
const PictureFormat *FindPictureFormat(const QString &extension);

} // namespace morvane
