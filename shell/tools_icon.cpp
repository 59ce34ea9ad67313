#include "shell/pictures.h"

#include "controls/compiled_pixels.h"

#include <QImage>

#include <cstdint>

namespace morvane {

namespace {
#include "shell/tools_icon_pixels.inc"
} // namespace

// Drawing the three sizes took 0.76 M instructions at every start, for a
// window that hides before it paints; the window manager still gets them all.
QIcon ToolsIcon()
{
    const struct {
        int side;
        const std::uint32_t *pixels;
    } sizes[] = {{16, kToolsIconPixels16}, {24, kToolsIconPixels24}, {32, kToolsIconPixels32}};
    QIcon icon;
    for (const auto &size : sizes)
        icon.addPixmap(QPixmap::fromImage(CompiledPixelsImage(size.pixels, QSize(size.side, size.side))));
    return icon;
}

} // namespace morvane
