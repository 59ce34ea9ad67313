#include "pictures/picture_formats.h"

#include "pictures/bitmap_cut.h"
#include "pictures/metafile_player.h"
#include "pictures/picture_checks.h"

#include <QBuffer>
#include <QImageReader>
#include <QString>

#include <optional>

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

constexpr char kBmp[] = "bmp", kIco[] = "ico", kGif[] = "gif";

// A plain BMP in a centred view: only the part shown is read, when Qt's
// reader would take the whole (it refuses one past its allocation limit).
std::optional<QImage> CutForView(const QByteArray &data, const PictureView &view, QSize *fullSize)
{
    if (view.fit != PictureView::kCentreCut || view.box.isEmpty())
        return std::nullopt;
    const std::optional<QSize> full = PlainBitmapSize(data);
    if (!full || double(full->width()) * full->height() * 4 > QImageReader::allocationLimit() * 1024.0 * 1024.0)
        return std::nullopt;
    QTransform fullToShown;
    const QSize shown = view.shownSize(*full, fullToShown);
    if (shown == *full)
        return std::nullopt;
    if (fullSize)
        *fullSize = *full;
    return CutPlainBitmap(data, QRect(fullToShown.inverted().map(QPoint(0, 0)), shown));
}

// Qt's readers decode whole pictures; what is kept is only what view shows:
// the part a centred cut shows, or the picture scaled down as a preview
// scales it, so that a large bitmap costs no more memory than its view.
template<const char *format>
QImage ReadForView(const QByteArray &data, const PictureView &view, QSize *fullSize, const DecodeStop &)
{
    if (format == kBmp) {
        if (std::optional<QImage> cut = CutForView(data, view, fullSize))
            return *cut;
    }
    QImage image = ReadFirstImage(data, format);
    if (fullSize)
        *fullSize = image.size();
    if (image.isNull() || view.box.isEmpty())
        return image;
    if (view.fit == PictureView::kCentreCut) {
        QTransform fullToShown;
        const QSize shown = view.shownSize(image.size(), fullToShown);
        if (shown != image.size())
            return image.copy(QRect(fullToShown.inverted().map(QPoint(0, 0)), shown));
    } else if (view.fit == PictureView::kScaledDown
               && (image.width() > view.box.width() || image.height() > view.box.height())) {
        return image.scaled(view.box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

const std::array<PictureFormat, 5> kFormats{{
    {"gif", "Imagen GIF de CompuServe (*.gif)", IsValidGif, ReadForView<kGif>, "GIF image is not valid"},
    {"bmp", "Bitmaps (*.bmp)", IsValidBitmap, ReadForView<kBmp>, "Bitmap image is not valid"},
    {"ico", "Icons (*.ico)", IsValidIcon, ReadForView<kIco>, "Icon image is not valid"},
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
