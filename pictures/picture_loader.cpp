#include "pictures/picture_loader.h"

#include "pictures/metafile_player.h"
#include "pictures/picture_checks.h"
#include "core/errors.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace morvane {

namespace {

// Files larger than this are not pictures the panel could use.
constexpr qint64 kMaxPictureFileBytes = 256ll * 1024 * 1024;

const char kBitmapInvalid[] = "Bitmap image is not valid";
const char kIconInvalid[] = "Icon image is not valid";
const char kGifInvalid[] = "GIF image is not valid";
const char kMetafileInvalid[] = "Metafile is not valid";

// The first image that Qt's reader for format finds in data, or a null image.
QImage ReadFirstImage(const QByteArray &data, const char *format)
{
    QByteArray copy = data;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    return reader.read();
}

QImage Checked(const QImage &image, const char *message)
{
    if (image.isNull())
        throw PictureError(message);
    return image;
}

} // namespace

QImage DecodePicture(const QByteArray &data, const QString &extension)
{
    const QString kind = extension.toLower();
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.constData());
    const std::size_t size = std::size_t(data.size());
    if (kind == QLatin1String("bmp")) {
        if (!IsValidBitmap(bytes, size))
            throw PictureError(kBitmapInvalid);
        return Checked(ReadFirstImage(data, "bmp"), kBitmapInvalid);
    }
    if (kind == QLatin1String("ico")) {
        if (!IsValidIcon(bytes, size))
            throw PictureError(kIconInvalid);
        return Checked(ReadFirstImage(data, "ico"), kIconInvalid);
    }
    if (kind == QLatin1String("gif")) {
        if (!IsValidGif(bytes, size))
            throw PictureError(kGifInvalid);
        return Checked(ReadFirstImage(data, "gif"), kGifInvalid);
    }
    if (kind == QLatin1String("emf"))
        return Checked(PlayEnhancedMetafile(data), kMetafileInvalid);
    if (kind == QLatin1String("wmf"))
        return Checked(PlayWindowsMetafile(data), kMetafileInvalid);
    throw PictureError("Unknown picture file extension (." + extension.toStdString() + ")");
}

QImage LoadPictureFile(const QString &path)
{
    // The extension decides the format before the file is opened.
    const QString extension = QFileInfo(path).suffix();
    static const QStringList known{"bmp", "ico", "gif", "emf", "wmf"};
    if (!known.contains(extension.toLower()))
        throw PictureError("Unknown picture file extension (." + extension.toStdString() + ")");

    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        throw PictureError("Cannot open file " + path.toStdString());
    if (file.size() > kMaxPictureFileBytes)
        throw PictureError("Cannot open file " + path.toStdString());
    const QByteArray data = file.readAll();
    return DecodePicture(data, extension);
}

} // namespace morvane
