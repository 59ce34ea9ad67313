#include "pictures/builtin_picture.h"

#include <QImageReader>

namespace morvane {

QImage BuiltinPicture()
{
    // Read as BMP and nothing else: a reader free to guess the format loads
    // every image plugin (GIF, ICO, JPEG...) before it settles on BMP.
    static const QImage picture = [] {
        QImageReader reader(QStringLiteral(":/morvane/pictures/builtin_picture.bmp"), "BMP");
        reader.setAutoDetectImageFormat(false);
        return reader.read();
    }();
    return picture;
}

} // namespace morvane
