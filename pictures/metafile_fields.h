// Fields that both metafile kinds lay out alike: EMF's in 32-bit integers,
// x before y; WMF's in 16-bit integers, in reverse order (y before x, height
// before width).
#pragma once

#include "pictures/byte_view.h"
#include "pictures/metafile_canvas.h"

#include <QPointF>
#include <QSizeF>

#include <cstddef>

namespace morvane {

inline QPointF EmfPoint(const ByteView &r, std::size_t at)
{
    return {double(r.i32(at)), double(r.i32(at + 4))};
}

inline QSizeF EmfSize(const ByteView &r, std::size_t at)
{
    return {double(r.i32(at)), double(r.i32(at + 4))};
}

inline QPointF WmfPoint(const ByteView &r, std::size_t at)
{
    return {double(r.i16(at + 2)), double(r.i16(at))};
}

inline QSizeF WmfSize(const ByteView &r, std::size_t at)
{
    return {double(r.i16(at + 2)), double(r.i16(at))};
}

// A LOGFONT at offset, all but its face name, whose encoding differs between
// the kinds; intSize: the width of its integers, 4 in EMF and 2 in WMF.
inline GdiFont LogFontFields(const ByteView &r, std::size_t at, std::size_t intSize)
{
    const auto integer = [&](std::size_t field) {
        const std::size_t offset = at + field * intSize;
        return intSize == 4 ? double(r.i32(offset)) : double(r.i16(offset));
    };
    // height, width, escapement, orientation, weight, then single bytes
    GdiFont font;
    font.height = integer(0);
    font.escapement = integer(2);
    font.weight = int(integer(4));
    const std::size_t bytes = at + 5 * intSize;
    font.italic = r.u8(bytes) != 0;
    font.underline = r.u8(bytes + 1) != 0;
    font.strikeOut = r.u8(bytes + 2) != 0;
    font.charset = r.u8(bytes + 3);
    return font;
}

// Where the face name of the LOGFONT at offset begins.
inline std::size_t LogFontFace(std::size_t at, std::size_t intSize)
{
    return at + 5 * intSize + 8;
}

} // namespace morvane
