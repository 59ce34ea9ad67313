// The part of a plain BMP file that a centred view shows, read straight from
// the file's rows: a large photograph costs the rows and columns shown, not
// a decode of the whole. Only the plainest files take this way (the 40-byte
// header, 24 or 32 bits a pixel, no compression); the others go to Qt's
// reader whole.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>

#include <optional>

namespace morvane {

// The size of the picture in file, when it is a plain BMP this cut can read.
std::optional<QSize> PlainBitmapSize(const QByteArray &file);

// The pixels of part (inside the picture's PlainBitmapSize) as Qt's reader
// gives them there: opaque RGB32.
QImage CutPlainBitmap(const QByteArray &file, const QRect &part);

} // namespace morvane
