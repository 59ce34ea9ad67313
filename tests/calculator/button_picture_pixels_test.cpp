// The compiled-in button pictures against the drawing code: a change to a
// picture's drawing must be followed by tools/compiled_pixels/render.sh.
#include "calculator/button_picture_pixels.h"
#include "calculator/button_pictures.h"

#include <QImage>

#include <gtest/gtest.h>

namespace morvane {
namespace {

constexpr ButtonPicture kPictures[] = {
    ButtonPicture::SquareRoot, ButtonPicture::NationalToEuro, ButtonPicture::EuroToNational,
    ButtonPicture::Options,    ButtonPicture::KeyHelp,        ButtonPicture::Copy,
    ButtonPicture::Paste,
};

QImage Pixels(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(ButtonPicturePixels, EveryPictureIsTheDrawingPixelForPixel)
{
    for (ButtonPicture picture : kPictures) {
        SCOPED_TRACE(static_cast<int>(picture));
        const QPixmap compiled = CompiledButtonPicture(picture);
        EXPECT_EQ(compiled.size(), ButtonPictureSize(picture));
        EXPECT_EQ(Pixels(compiled), Pixels(DrawButtonPicture(picture)))
            << "stale pixels: run tools/compiled_pixels/render.sh";
    }
}

} // namespace
} // namespace morvane
