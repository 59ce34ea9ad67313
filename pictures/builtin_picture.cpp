#include "pictures/builtin_picture.h"

#include <cstdint>
#include <iterator>

namespace morvane {

namespace {
#include "pictures/builtin_picture_pixels.inc"
} // namespace

QImage BuiltinPicture()
{
    // Compiled in as the BMP's own colour indices and table: shown without
    // reading or decoding anything, and the pixels stay in the program's
    // read-only data rather than in a copy on the heap.
    static const QImage picture = [] {
        QImage image(kBuiltinPictureIndices, kBuiltinPictureWidth, kBuiltinPictureHeight, kBuiltinPictureStride,
                     QImage::Format_Indexed8);
        image.setColorTable(QList<QRgb>(std::begin(kBuiltinPictureColours), std::end(kBuiltinPictureColours)));
        return image;
    }();
    return picture;
}

} // namespace morvane
