#include "pictures/picture_formats.h"

#include "pictures/metafile_player.h"
#include "pictures/picture_checks.h"

#include <QBuffer>
#include <QImageReader>
#include <QString>

namespace morvane {

namespace {

// The first image that Qt's reader for format finds in data, or a null image.
QImage ReadFirstImage(const QByteArray &data, const char *format)
{
    QByteArray copy = data;
    QBuffer buffer(&copy);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    return reader.read();
}

// Qt's readers decode whole pictures, whatever the view.
template<const char *format>
QImage ReadWhole(const QByteArray &data, const PictureView &, QSize *fullSize)
{
    QImage image = ReadFirstImage(data, format);
    if (fullSize)
        *fullSize = image.size();
    return image;
}
constexpr char kBmp[] = "bmp", kIco[] = "ico", kGif[] = "gif";

const std::array<PictureFormat, 5> kFormats{{
    {"gif", "Imagen GIF de CompuServe (*.gif)", IsValidGif, ReadWhole<kGif>, "GIF image is not valid"},
    {"bmp", "Bitmaps (*.bmp)", IsValidBitmap, ReadWhole<kBmp>, "Bitmap image is not valid"},
    {"ico", "Icons (*.ico)", IsValidIcon, ReadWhole<kIco>, "Icon image is not valid"},
    {"emf", "Enhanced Metafiles (*.emf)", nullptr, PlayEnhancedMetafile, "Metafile is not valid"},
    {"wmf", "Metafiles (*.wmf)", nullptr, PlayWindowsMetafile, "Metafile is not valid"},
}};

} // namespace

const std::array<PictureFormat, 5> &PictureFormats()
{
    return kFormats;
}

const PictureFormat *FindPictureFormat(const QString &extension)
{
    const QString lower = extension.toLower();
    for (const PictureFormat &format : kFormats) {
        if (lower == QLatin1String(format.extension))
            return &format;
    }
    return nullptr;
}

} // namespace morvane
