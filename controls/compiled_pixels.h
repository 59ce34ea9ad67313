// Pictures compiled in as pixels by tools/compiled_pixels/render.sh:
// premultiplied ARGB, row by row, in arrays that live for the whole run.
#pragma once

#include <QImage>
#include <QSize>

#include <cstdint>

namespace morvane {

// The image over the compiled-in pixels, without copying them.
inline QImage CompiledPixelsImage(const std::uint32_t *pixels, const QSize &size)
{
    return QImage(reinterpret_cast<const uchar *>(pixels), size.width(), size.height(),
                  QImage::Format_ARGB32_Premultiplied);
}

} // namespace morvane
