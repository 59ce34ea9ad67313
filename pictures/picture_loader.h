// Picture files for the picture panel: BMP, ICO, GIF (first frame), EMF and
// WMF, chosen by extension in any letter case. Damaged data is refused with
// a PictureError rather than shown half-black. Needs a QGuiApplication:
// metafile text is drawn with the system's fonts.
#pragma once

#include "pictures/decode_stop.h"
#include "pictures/picture_view.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace morvane {

// Loads the file; throws PictureError with the user's text on failure:
// "Unknown picture file extension (.ext)", "Cannot open file name" (also for
// anything but a regular file, and for a file over the size cap),
// "Bitmap image is not valid", "Icon image is not valid",
// "Metafile is not valid", "GIF image is not valid".
QImage LoadPictureFile(const QString &path);

// A picture decoded for a view: image is what the view shows (for a
// metafile only that part, or scaled), size the whole picture's.
struct ShownPicture {
    QImage image;
    QSize size;
};
// Like LoadPictureFile, for view.
ShownPicture LoadPictureFor(const QString &path, const PictureView &view);
// The same for a name given as the file system's bytes (as the settings file
// keeps it), which need not be valid UTF-8 and so need not fit a QString; a
// metafile still playing when stop is reached is "not valid".
ShownPicture LoadPictureAt(const QByteArray &nativePath, const PictureView &view, const DecodeStop &stop = {});

// Decodes data as the format its extension (without the dot, any case)
// names, for view; the same checks and texts as LoadPictureFile.
QImage DecodePicture(const QByteArray &data, const QString &extension, const PictureView &view = {});

} // namespace morvane
