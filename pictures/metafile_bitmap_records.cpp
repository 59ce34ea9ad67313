#include "pictures/metafile_bitmap_records.h"

#include "pictures/dib_bitmap.h"
#include "pictures/metafile_fields.h"

namespace morvane {

namespace {

constexpr std::uint32_t kSrcCopy = 0x00CC0020;
constexpr std::uint32_t kRgbColours = 0; // DIB_RGB_COLORS: the bitmap holds its colours

// Where the source rectangle's y counts from.
enum class SourceOrigin {
    kTop,        // a bitmap in a device context (the blit records)
    kBitmapRows, // the DIB's own first row: the bottom one of a bottom-up bitmap
};

struct DibDrawing {
    ByteView info, bits;
    QRectF target;             // logical units
    QPointF sourceAt;          // bitmap pixels
    QSizeF sourceSize;
    SourceOrigin origin = SourceOrigin::kTop;
    std::uint32_t firstRow = 0, rows = 0; // a band of the rows (SETDIBITSTODEVICE); rows 0: all
};

void Draw(MetafileCanvas &canvas, MetafileBudget &budget, const DibDrawing &d)
{
    DibLayout layout;
    try {
        if (d.info.size() < 4 || !ReadDibHeader(d.info, layout, false, kMaxMetafileBitmapPixels))
            return;
    } catch (const ByteView::OutOfRange &) {
        return;
    }
    const std::uint64_t rows = d.rows ? d.rows : std::uint64_t(layout.height);
    if (std::uint64_t(d.firstRow) + rows > std::uint64_t(layout.height))
        return;
    // Decoding is charged before it starts, whatever comes of it.
    if (!budget.bitmap(double(layout.width) * double(rows), 0))
        return;
    const QImage bitmap = DecodeDib(d.info, d.bits, d.rows);
    if (bitmap.isNull())
        return;
    // The source rectangle in top-down rows of the whole bitmap, then of the band.
    const double height = double(layout.height);
    double top = d.sourceAt.y();
    if (d.origin == SourceOrigin::kBitmapRows && !layout.topDown)
        top = height - d.sourceAt.y() - d.sourceSize.height();
    const double bandTop = layout.topDown ? d.firstRow : height - d.firstRow - double(rows);
    canvas.stretchBitmap(d.target, bitmap, QRectF(QPointF(d.sourceAt.x(), top - bandTop), d.sourceSize));
}

// The bitmap of an EMF record: header at offset, pixels at offset, each with its size.
bool EmfDib(const ByteView &r, std::size_t fields, DibDrawing &d)
{
    const std::uint32_t offBmi = r.u32(fields), cbBmi = r.u32(fields + 4);
    const std::uint32_t offBits = r.u32(fields + 8), cbBits = r.u32(fields + 12);
    if (cbBmi == 0 || !r.contains(offBmi, cbBmi) || !r.contains(offBits, cbBits))
        return false; // a blit without a bitmap fills with the brush: not played
    d.info = r.sub(offBmi, cbBmi);
    d.bits = r.sub(offBits, cbBits);
    return true;
}

// BITBLT and STRETCHBLT share their first fields; STRETCHBLT adds the source's size.
void PlayEmfBlit(MetafileCanvas &canvas, MetafileBudget &budget, const ByteView &r, bool stretch)
{
    DibDrawing d;
    if (r.u32(40) != kSrcCopy || r.u32(80) != kRgbColours || !EmfDib(r, 84, d))
        return;
    d.target = QRectF(EmfPoint(r, 24), EmfSize(r, 32));
    d.sourceAt = EmfPoint(r, 44);
    d.sourceSize = stretch ? EmfSize(r, 100) : d.target.size();
    Draw(canvas, budget, d);
}

// The DIB packed at the end of a WMF record: header, palette, then the pixels.
bool WmfDib(const ByteView &r, std::size_t at, DibDrawing &d)
{
    if (r.size() <= at)
        return false;
    const ByteView dib = r.sub(at, r.size() - at);
    DibLayout layout;
    try {
        if (!ReadDibHeader(dib, layout, false, kMaxMetafileBitmapPixels))
            return false;
    } catch (const ByteView::OutOfRange &) {
        return false;
    }
    d.info = dib.sub(0, layout.headerAndPalette);
    d.bits = dib.sub(layout.headerAndPalette, dib.size() - layout.headerAndPalette);
    return true;
}

// DIBBITBLT and DIBSTRETCHBLT share their fields but for the source's size,
// which DIBSTRETCHBLT has first.
void PlayWmfBlit(MetafileCanvas &canvas, MetafileBudget &budget, const ByteView &r, bool stretch)
{
    const std::size_t at = stretch ? 4 : 0;
    DibDrawing d;
    if (r.u32(6) != kSrcCopy || !WmfDib(r, 22 + at, d))
        return;
    d.sourceAt = WmfPoint(r, 10 + at);
    d.target = QRectF(WmfPoint(r, 18 + at), WmfSize(r, 14 + at));
    d.sourceSize = stretch ? WmfSize(r, 10) : d.target.size();
    Draw(canvas, budget, d);
}

} // namespace

void PlayEmfBitBlt(MetafileCanvas &canvas, MetafileBudget &budget, const ByteView &r)
{
    PlayEmfBlit(canvas, budget, r, false);
}

void PlayEmfStretchBlt(MetafileCanvas &canvas, MetafileBudget &budget, const ByteView &r)
{
    PlayEmfBlit(canvas, budget, r, true);
}

void PlayEmfSetDiBitsToDevice(MetafileCanvas &canvas, MetafileBudget &budget, const ByteView &r)
{
    DibDrawing d;
    if (r.u32(64) != kRgbColours || !EmfDib(r, 48, d))
        return;
    d.sourceAt = EmfPoint(r, 32);
    d.sourceSize = EmfSize(r, 40);
    d.target = QRectF(EmfPoint(r, 24), d.sourceSize); // copied one to one
    d.origin = SourceOrigin::kBitmapRows;
    d.firstRow = r.u32(68);
    d.rows = r.u32(72);
    if (d.rows == 0)
        return;
    Draw(canvas, budget, d);
}

void PlayEmfStretchDiBits(MetafileCanvas &canvas, MetafileBudget &budget, const ByteView &r)
{
    DibDrawing d;
    if (r.u32(68) != kSrcCopy || r.u32(64) != kRgbColours || !EmfDib(r, 48, d))
        return;
    d.target = QRectF(EmfPoint(r, 24), EmfSize(r, 72));
    d.sourceAt = EmfPoint(r, 32);
    d.sourceSize = EmfSize(r, 40);
    d.origin = SourceOrigin::kBitmapRows;
    Draw(canvas, budget, d);
}

void PlayWmfDibBitBlt(MetafileCanvas &canvas, MetafileBudget &budget, const ByteView &r)
{
    PlayWmfBlit(canvas, budget, r, false);
}

void PlayWmfDibStretchBlt(MetafileCanvas &canvas, MetafileBudget &budget, const ByteView &r)
{
    PlayWmfBlit(canvas, budget, r, true);
}

void PlayWmfStretchDib(MetafileCanvas &canvas, MetafileBudget &budget, const ByteView &r)
{
    DibDrawing d;
    if (r.u32(6) != kSrcCopy || r.u16(10) != kRgbColours || !WmfDib(r, 28, d))
        return;
    d.sourceSize = WmfSize(r, 12);
    d.sourceAt = WmfPoint(r, 16);
    d.target = QRectF(WmfPoint(r, 24), WmfSize(r, 20));
    d.origin = SourceOrigin::kBitmapRows;
    Draw(canvas, budget, d);
}

} // namespace morvane
