#include "pictures/builtin_picture.h"

#include <QImageReader>

namespace morvane {

QImage BuiltinPicture()
{
    // Read once from the BMP linked in as a resource. Named as BMP, so the
    // reader takes Qt's own BMP reader without loading the image plugins to
    // guess the format.
    static const QImage picture = [] {
        QImageReader reader(QStringLiteral(":/pictures/builtin_picture.bmp"), "BMP");
        reader.setAutoDetectImageFormat(false);
        return reader.read();
    }();
    return picture;
}

} // namespace morvane
