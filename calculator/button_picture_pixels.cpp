/*
 * Finds the pixels compiled in for a button picture and turns them into a pixmap. PixelsOf picks
 * the array from the included table, and CompiledButtonPicture pairs it with the size from
 * ButtonPictureSize.
 */
#include "calculator/button_picture_pixels.h"

#include "controls/compiled_pixels.h"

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
    // None ends here. With no default label, a compiler can warn when a new picture has no case.
    return nullptr;
}

} // namespace

QPixmap CompiledButtonPicture(ButtonPicture picture)
{
    const std::uint32_t *pixels = PixelsOf(picture);
    if (!pixels)
        return {};
    // The pointer carries no length, so the size must be the one the array was rendered at.
    return QPixmap::fromImage(CompiledPixelsImage(pixels, ButtonPictureSize(picture)));
}

} // namespace morvane
