// Writes the program icon's PNGs as premultiplied ARGB pixels in C++ arrays,
// so the program shows its icon without decoding a PNG at start.
// Usage: png_to_pixels SIZE=FILE.png... > morvane_icon_pixels.inc
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char **argv)
{
    std::printf("// Written by resources/icons/render_pixels.sh from the PNGs beside it; do not edit.\n"
                "// kIconPixelsN: the N x N picture, premultiplied ARGB pixels row by row.\n");
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        const int side = argument.section(QLatin1Char('='), 0, 0).toInt();
        const QImage image = QImage(argument.section(QLatin1Char('='), 1))
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (image.isNull() || image.width() != side || image.height() != side) {
            std::fprintf(stderr, "png_to_pixels: %s is not a %d x %d picture\n", argv[i], side, side);
            return 1;
        }
        std::printf("constexpr std::uint32_t kIconPixels%d[%d * %d] = {\n", side, side, side);
        for (int y = 0; y < side; ++y) {
            const auto *row = reinterpret_cast<const std::uint32_t *>(image.constScanLine(y));
            for (int x = 0; x < side; ++x)
                std::printf("%s0x%08x,", x ? " " : "    ", row[x]);
            std::printf("\n");
        }
        std::printf("};\n");
    }
    return 0;
}
