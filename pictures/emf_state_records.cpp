/*
 * Turns the variable-length EMF records for pens, clipping and text into the values the canvas
 * takes. The functions keep no state: each reads the fixed fields first, then uses the counts and
 * offsets found there to reach the data behind them. Data that lies outside the record throws,
 * while content that cannot be used gives a simpler result, such as a solid pen, an empty list or
 * a run without text.
 */
#include "pictures/emf_state_records.h"

#include "pictures/ansi_text.h"
#include "pictures/metafile_fields.h"

#include <algorithm>

namespace morvane {

namespace {
constexpr std::uint32_t kUserStyle = 7;
constexpr std::size_t kMaxDashes = 16;
constexpr std::uint32_t kRegionRects = 1;
constexpr std::uint32_t kGlyphIndices = 0x10, kAdvancesAndRises = 0x2000;
} // namespace

QRectF EmfRect(const ByteView &r, std::size_t at)
{
    return QRectF(EmfPoint(r, at), EmfPoint(r, at + 8));
}

GdiPen EmfExtendedPen(const ByteView &r)
{
    const std::uint32_t style = r.u32(28);
    GdiPen pen = MakeGdiPen(style, r.u32(32), r.u32(40));
    if ((style & 0x0F) == kUserStyle) {
        const std::uint32_t entries = r.u32(48);
        pen.style = Qt::SolidLine;
        for (std::uint32_t i = 0; i < entries && i < kMaxDashes; ++i)
            pen.dashes.push_back(r.u32(52 + i * 4));
        // Dashes of zero length would never advance along the line. Such a pattern, like one with
        // no entries, leaves a solid pen.
        if (std::all_of(pen.dashes.begin(), pen.dashes.end(), [](double d) { return d == 0; }))
            pen.dashes.clear();
    }
    return pen;
}

std::vector<QRectF> EmfClipRegion(const ByteView &r)
{
    std::vector<QRectF> rects;
    if (r.u32(8) == 0)
        return rects; // no region data: the default clip
    const ByteView region = r.sub(16, r.u32(8));
    if (region.u32(4) != kRegionRects)
        return rects;
    const std::uint32_t count = region.u32(8);
    // Checked before the reserve, so a false count cannot ask for memory: two rectangles need 2 *
    // 16 = 32 bytes after the 32-byte region header.
    if (!region.contains(32, std::size_t(count) * 16))
        throw ByteView::OutOfRange{};
    rects.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        rects.push_back(EmfRect(region, 32 + i * 16));
    return rects;
}

TextRun EmfTextRun(const ByteView &r, bool wide, unsigned charset)
{
    TextRun run;
    run.reference = QPointF(r.i32(36), r.i32(40));
    const std::uint32_t count = r.u32(44), offset = r.u32(48);
    run.options = r.u32(52);
    run.rect = EmfRect(r, 56);
    if (run.options & kGlyphIndices)
        return run; // glyph numbers of a font we do not have: no text to draw
    if (wide) {
        const ByteView text = r.sub(offset, std::size_t(count) * 2);
        run.text.reserve(qsizetype(count));
        for (std::uint32_t i = 0; i < count; ++i)
            run.text.append(QChar(text.u16(i * 2)));
    } else {
        run.text = DecodeAnsiText(r.sub(offset, count).data(), count, charset);
    }
    // One advance for each character (each byte of 8-bit text), with a rise
    // after each when the record says so; the rises are not used.
    const std::uint32_t advances = r.u32(72);
    const std::size_t step = (run.options & kAdvancesAndRises) ? 8 : 4;
    // Advances are taken only when they match the text one to one. If a multi-byte charset decodes
    // 4 bytes into 2 characters, they are left out.
    if (advances != 0 && std::size_t(run.text.size()) == count && r.contains(advances, count * step)) {
        run.advances.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i)
            run.advances.push_back(r.i32(advances + i * step));
    }
    return run;
}

} // namespace morvane
