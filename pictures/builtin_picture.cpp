#include "pictures/builtin_picture.h"

#include "pictures/byte_view.h"
#include "pictures/dib_bitmap.h"

#include <QResource>

namespace morvane {

QImage BuiltinPicture()
{
    // Decoded once from the BMP linked in as an uncompressed resource: its
    // rows are copied from the program's own bytes, with no image reader.
    static const QImage picture = [] {
        const QResource resource(QStringLiteral(":/pictures/builtin_picture.bmp"));
        // The stored bytes themselves where the resource is not compressed.
        const QByteArray bytes = resource.uncompressedData();
        return DecodeIndexedBitmapFile(
            ByteView(reinterpret_cast<const unsigned char *>(bytes.constData()), std::size_t(bytes.size())));
    }();
    return picture;
}

} // namespace morvane
