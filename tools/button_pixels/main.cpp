// Writes the calculator's button pictures, as drawn at device pixel ratio 1,
// as premultiplied ARGB pixels in C++ arrays: the program shows them without
// drawing them (and loading four fonts for their lettering) at every start.
// Usage: QT_QPA_PLATFORM=offscreen button-pixels > calculator/button_picture_pixels.inc
#include "calculator/button_pictures.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <utility>

using morvane::ButtonPicture;

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const std::pair<ButtonPicture, const char *> pictures[] = {
        {ButtonPicture::SquareRoot, "SquareRoot"}, {ButtonPicture::NationalToEuro, "NationalToEuro"},
        {ButtonPicture::EuroToNational, "EuroToNational"}, {ButtonPicture::Options, "Options"},
        {ButtonPicture::KeyHelp, "KeyHelp"}, {ButtonPicture::Copy, "Copy"}, {ButtonPicture::Paste, "Paste"},
    };
    std::printf("// Written by tools/button_pixels/render.sh from the drawing code; do not edit.\n"
                "// kPixelsNAME: the picture at device pixel ratio 1, premultiplied ARGB pixels row by row.\n");
    for (const auto &[picture, name] : pictures) {
        const QImage image = morvane::DrawButtonPicture(picture).toImage().convertToFormat(
            QImage::Format_ARGB32_Premultiplied);
        std::printf("constexpr std::uint32_t kPixels%s[%d * %d] = {\n", name, image.width(), image.height());
        for (int y = 0; y < image.height(); ++y) {
            const auto *row = reinterpret_cast<const std::uint32_t *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                std::printf("%s0x%08x,", x ? " " : "    ", row[x]);
            std::printf("\n");
        }
        std::printf("};\n");
    }
    return 0;
}
