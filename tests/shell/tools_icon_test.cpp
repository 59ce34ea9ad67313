// The control window's compiled-in icon against the drawing code: a change to
// the tools picture must be followed by tools/compiled_pixels/render.sh.
#include "shell/pictures.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

QImage Pixels(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(ToolsIconTest, EverySizeIsTheDrawingPixelForPixel)
{
    const QIcon compiled = morvane::ToolsIcon();
    QIcon drawn;
    for (int side : {16, 24, 32})
        drawn.addPixmap(morvane::ToolsPicture(side));
    EXPECT_EQ(compiled.availableSizes(), drawn.availableSizes());
    // The sizes it holds, and ones a window manager or tray may ask for between and past them.
    for (int side : {16, 22, 24, 32, 48}) {
        const QSize size(side, side);
        EXPECT_EQ(Pixels(compiled.pixmap(size)), Pixels(drawn.pixmap(size)))
            << side << ": stale pixels, run tools/compiled_pixels/render.sh";
    }
}

} // namespace
