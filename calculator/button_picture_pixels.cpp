#include "calculator/button_picture_pixels.h"

#include <QImage>

#include <cstdint>

namespace morvane {

namespace {

// Rewritten by tools/compiled_pixels/render.sh after a change to the drawing.
#include "calculator/button_picture_pixels.inc"

const std::uint32_t *PixelsOf(ButtonPicture picture)
{
    switch (picture) {
    case ButtonPicture::None:
        break;
    case ButtonPicture::SquareRoot:
        return kPixelsSquareRoot;
    case ButtonPicture::NationalToEuro:
        return kPixelsNationalToEuro;
    case ButtonPicture::EuroToNational:
        return kPixelsEuroToNational;
    case ButtonPicture::Options:
        return kPixelsOptions;
    case ButtonPicture::KeyHelp:
        return kPixelsKeyHelp;
    case ButtonPicture::Copy:
        return kPixelsCopy;
    case ButtonPicture::Paste:
        return kPixelsPaste;
    }
    return nullptr;
}

} // namespace

QPixmap CompiledButtonPicture(ButtonPicture picture)
{
    const std::uint32_t *pixels = PixelsOf(picture);
    if (!pixels)
        return {};
    const QSize size = ButtonPictureSize(picture);
    const QImage image(reinterpret_cast<const uchar *>(pixels), size.width(), size.height(),
                       QImage::Format_ARGB32_Premultiplied);
    return QPixmap::fromImage(image);
}

} // namespace morvane
