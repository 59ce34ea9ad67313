// Writes the control window's icon, the tools picture as drawn at each of its
// sizes, as premultiplied ARGB pixels in C++ arrays: the program shows it
// without drawing it at every start.
// Usage: QT_QPA_PLATFORM=offscreen tools-icon-pixels > shell/tools_icon_pixels.inc
#include "shell/pictures.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    std::printf("// Written by tools/tools_icon_pixels/render.sh from the drawing code; do not edit.\n"
                "// kToolsIconPixelsN: the N x N picture, premultiplied ARGB pixels row by row.\n");
    for (int side : {16, 24, 32}) {
        const QImage image =
            morvane::ToolsPicture(side).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        std::printf("constexpr std::uint32_t kToolsIconPixels%d[%d * %d] = {\n", side, side, side);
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
