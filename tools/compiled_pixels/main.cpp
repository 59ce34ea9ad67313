// Writes pictures the program shows at start as premultiplied ARGB pixels in
// C++ arrays, so it shows them without drawing or decoding them:
//   compiled-pixels buttons           the calculator's button pictures, as drawn at ratio 1
//   compiled-pixels tools-icon        the control window's icon, as drawn at its sizes
//   compiled-pixels icon SIZE=FILE... the program icon's PNGs
//   compiled-pixels builtin-picture FILE  the picture shown until the user
//                                     picks one: its 8-bit colour indices
//                                     and colour table, as the BMP holds them
// render.sh beside this file runs them all.
#include "calculator/button_pictures.h"
#include "shell/pictures.h"

#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstring>
#include <utility>

namespace {

void PrintPixels(const QString &name, const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    std::printf("constexpr std::uint32_t %s[%d * %d] = {\n", qPrintable(name), image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const std::uint32_t *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            std::printf("%s0x%08x,", x ? " " : "    ", row[x]);
        std::printf("\n");
    }
    std::printf("};\n");
}

void PrintHeader(const char *what)
{
    std::printf("// Written by tools/compiled_pixels/render.sh from %s; do not edit.\n"
                "// Premultiplied ARGB pixels row by row.\n",
                what);
}

int Buttons()
{
    using morvane::ButtonPicture;
    const std::pair<ButtonPicture, const char *> pictures[] = {
        {ButtonPicture::SquareRoot, "SquareRoot"}, {ButtonPicture::NationalToEuro, "NationalToEuro"},
        {ButtonPicture::EuroToNational, "EuroToNational"}, {ButtonPicture::Options, "Options"},
        {ButtonPicture::KeyHelp, "KeyHelp"}, {ButtonPicture::Copy, "Copy"}, {ButtonPicture::Paste, "Paste"},
    };
    PrintHeader("the drawing code (kPixelsNAME: the picture at device pixel ratio 1)");
    for (const auto &[picture, name] : pictures)
        PrintPixels(QStringLiteral("kPixels%1").arg(QLatin1String(name)),
                    morvane::DrawButtonPicture(picture).toImage());
    return 0;
}

int ToolsIcon()
{
    PrintHeader("the drawing code (kToolsIconPixelsN: the N x N picture)");
    for (int side : {16, 24, 32})
        PrintPixels(QStringLiteral("kToolsIconPixels%1").arg(side), morvane::ToolsPicture(side).toImage());
    return 0;
}

int Icon(int count, char **arguments)
{
    PrintHeader("the PNGs of resources/icons (kIconPixelsN: the N x N picture)");
    for (int i = 0; i < count; ++i) {
        const QString argument = QString::fromLocal8Bit(arguments[i]);
        const int side = argument.section(QLatin1Char('='), 0, 0).toInt();
        const QImage image(argument.section(QLatin1Char('='), 1));
        if (image.isNull() || image.width() != side || image.height() != side) {
            std::fprintf(stderr, "compiled-pixels: %s is not a %d x %d picture\n", arguments[i], side, side);
            return 1;
        }
        PrintPixels(QStringLiteral("kIconPixels%1").arg(side), image);
    }
    return 0;
}

int BuiltinPicture(const char *file)
{
    const QImage image(QString::fromLocal8Bit(file));
    if (image.format() != QImage::Format_Indexed8) {
        std::fprintf(stderr, "compiled-pixels: %s is not an 8-bit indexed picture\n", file);
        return 1;
    }
    std::printf("// Written by tools/compiled_pixels/render.sh from %s; do not edit.\n"
                "// Colour indices row by row, each row padded to 4 bytes; then the colour table.\n",
                "pictures/resources/builtin_picture.bmp");
    std::printf("constexpr int kBuiltinPictureWidth = %d;\n", image.width());
    std::printf("constexpr int kBuiltinPictureHeight = %d;\n", image.height());
    std::printf("constexpr int kBuiltinPictureStride = %d;\n", int(image.bytesPerLine()));
    std::printf("alignas(4) constexpr unsigned char kBuiltinPictureIndices[%d * %d] = {\n",
                int(image.bytesPerLine()), image.height());
    for (int y = 0; y < image.height(); ++y) {
        const uchar *row = image.constScanLine(y);
        for (int x = 0; x < image.bytesPerLine(); ++x)
            std::printf("%s%d,", x % 24 ? " " : (x ? "\n    " : "    "), x < image.width() ? row[x] : 0);
        std::printf("\n");
    }
    std::printf("};\n");
    const QList<QRgb> colours = image.colorTable();
    std::printf("constexpr std::uint32_t kBuiltinPictureColours[%d] = {\n", int(colours.size()));
    for (int i = 0; i < colours.size(); ++i)
        std::printf("%s0x%08x,%s", i % 8 ? " " : "    ", colours[i], i % 8 == 7 ? "\n" : "");
    std::printf("};\n");
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "buttons") == 0)
        return Buttons();
    if (argc >= 2 && std::strcmp(argv[1], "tools-icon") == 0)
        return ToolsIcon();
    if (argc >= 2 && std::strcmp(argv[1], "icon") == 0)
        return Icon(argc - 2, argv + 2);
    if (argc == 3 && std::strcmp(argv[1], "builtin-picture") == 0)
        return BuiltinPicture(argv[2]);
    std::fprintf(stderr, "usage: compiled-pixels buttons | tools-icon | icon SIZE=FILE... | builtin-picture FILE\n");
    return 2;
}
