/*
 * Turns a path, or bytes already in memory, into a decoded picture. The extension picks a format
 * row, whose structural check, if it has one, runs before its decode; a failure of either throws
 * that row's message as a PictureError. The file loaders all end in LoadPictureAt, which reads the
 * bytes and shares Decode with DecodePicture.
 */
#include "pictures/picture_loader.h"

#include "core/errors.h"
#include "pictures/picture_formats.h"
#include "pictures/regular_file.h"

#include <QFile>

namespace morvane {

namespace {

// Files larger than this are not pictures the panel could use.
constexpr qint64 kMaxPictureFileBytes = 256ll * 1024 * 1024;

const PictureFormat &FormatOf(const QString &extension)
{
    const PictureFormat *format = FindPictureFormat(extension);
    if (!format)
        throw PictureError("Unknown picture file extension (." + extension.toStdString() + ")");
    return *format;
}

ShownPicture Decode(const PictureFormat &format, const QByteArray &data, const PictureView &view,
                    const DecodeStop &stop)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.constData());
    if (format.check && !format.check(bytes, std::size_t(data.size())))
        throw PictureError(format.invalidMessage);
    // size starts as an invalid QSize and stays so unless decode writes to it.
    ShownPicture picture;
    picture.image = format.decode(data, view, &picture.size, stop);
    if (picture.image.isNull())
        throw PictureError(format.invalidMessage);
    return picture;
}

} // namespace

QImage DecodePicture(const QByteArray &data, const QString &extension, const PictureView &view)
{
    return Decode(FormatOf(extension), data, view, {}).image;
}

QImage LoadPictureFile(const QString &path)
{
    // The default view is kWhole, so nothing is cut or scaled.
    return LoadPictureFor(path, {}).image;
}

ShownPicture LoadPictureFor(const QString &path, const PictureView &view)
{
    return LoadPictureAt(QFile::encodeName(path), view);
}

ShownPicture LoadPictureAt(const QByteArray &nativePath, const PictureView &view, const DecodeStop &stop)
{
    // The extension decides the format before the file is opened.
    const qsizetype slash = nativePath.lastIndexOf('/'), dot = nativePath.lastIndexOf('.');
    // For "dir.old/photo" the last dot lies before the last slash, so the extension is empty, not
    // "old/photo". With neither present both are -1, which also gives an empty one.
    const QString extension = QString::fromUtf8(dot > slash ? nativePath.mid(dot + 1) : QByteArray());
    const PictureFormat &format = FormatOf(extension);
    const std::optional<QByteArray> data = ReadRegularFile(nativePath, kMaxPictureFileBytes);
    if (!data)
        throw PictureError("Cannot open file " + nativePath.toStdString());
    return Decode(format, *data, view, stop);
}

} // namespace morvane
