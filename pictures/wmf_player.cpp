// Windows metafiles, with or without the placeable header: libuemf checks
// each record's size, then the records we draw are read through ByteView.
#include "pictures/ansi_text.h"
#include "pictures/byte_view.h"
#include "pictures/metafile_bitmap_records.h"
#include "pictures/metafile_canvas.h"
#include "pictures/metafile_fields.h"
#include "pictures/metafile_player.h"
#include "pictures/metafile_records.h"
#include "pictures/uemf_checks.h"

#include <uwmf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <queue>
#include <vector>

namespace morvane {

namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kMaxObjects = 65535;
constexpr double kScreenDpi = 96;

bool SplitRecords(const ByteView &file, std::size_t at, std::vector<MetafileRecord> &records, MetafileBudget &budget)
{
    const char *limit = reinterpret_cast<const char *>(file.data() + file.size());
    while (file.contains(at, 6) && budget.record()) {
        const std::uint64_t bytes = std::uint64_t(file.u32(at)) * 2;
        if (bytes < 6 || !file.contains(at, bytes))
            return false;
        if (!WmfRecordSafe(reinterpret_cast<const char *>(file.data() + at), limit))
            return false;
        // The low byte of the function number names the record.
        const std::uint32_t type = file.u16(at + 4) & U_WMR_MASK;
        records.push_back({type, file.sub(at, std::size_t(bytes))});
        if (type == U_WMR_EOF)
            return true;
        at += std::size_t(bytes);
    }
    return false;
}

QPolygonF PointsXY(const ByteView &r, std::size_t at, unsigned count)
{
    if (!r.contains(at, std::size_t(count) * 4))
        throw ByteView::OutOfRange{};
    QPolygonF points;
    points.reserve(int(count));
    for (unsigned i = 0; i < count; ++i)
        points << QPointF(r.i16(at + i * 4), r.i16(at + i * 4 + 2));
    return points;
}

std::vector<QPolygonF> PolyPoints(const ByteView &r)
{
    const unsigned polygons = r.u16(6);
    std::size_t at = 8 + std::size_t(polygons) * 2;
    std::vector<QPolygonF> all;
    for (unsigned i = 0; i < polygons; ++i) {
        const unsigned count = r.u16(8 + i * 2);
        all.push_back(PointsXY(r, at, count));
        at += std::size_t(count) * 4;
    }
    return all;
}

// count bytes of text up to the first NUL, decoded by charset.
QString Text8(const ByteView &r, std::size_t at, std::size_t count, unsigned charset)
{
    const ByteView text = r.sub(at, count);
    const unsigned char *end = std::find(text.data(), text.data() + count, '\0');
    return DecodeAnsiText(text.data(), std::size_t(end - text.data()), charset);
}

// A Rect object: left, top, right, bottom.
QRectF Rect16(const ByteView &r, std::size_t at)
{
    return QRectF(QPointF(r.i16(at), r.i16(at + 2)), QPointF(r.i16(at + 4), r.i16(at + 6)));
}

// The rectangle of the clipping records: bottom, right, top, left.
QRectF ReversedRect16(const ByteView &r, std::size_t at)
{
    return QRectF(WmfPoint(r, at + 4), WmfPoint(r, at));
}

GdiFont Font(const ByteView &r)
{
    constexpr std::size_t kLogFont = 6, kIntSize = 2;
    GdiFont font = LogFontFields(r, kLogFont, kIntSize);
    const std::size_t face = LogFontFace(kLogFont, kIntSize);
    const std::size_t faceBytes = std::min<std::size_t>(32, r.size() > face ? r.size() - face : 0);
    font.face = Text8(r, face, faceBytes, 0);
    return font;
}

// The drawing state and the object table of a metafile being played.
struct WmfPlayback {
    MetafileCanvas &canvas;
    MetafileBudget &budget;
    QSizeF picture;      // the whole picture's size
    QSizeF devicePixels; // its pixels per device unit before the file gives a viewport extent
    std::optional<QPointF> firstViewportExt;
    std::vector<std::optional<GdiObject>> objects;
    // The free slots below objects.size(), lowest on top: a creation costs
    // the same however full the table is.
    std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> freeSlots;

    // The file's viewport records are in device units. Its first extent is
    // taken as the picture's own, as the window has sized the picture
    // already; later extents scale the picture from it and origins move it.
    void setViewportExt(QPointF extent)
    {
        if (extent.x() == 0 || extent.y() == 0)
            return;
        if (!firstViewportExt)
            firstViewportExt = extent;
        canvas.setViewportExt(QSizeF(picture.width() * extent.x() / firstViewportExt->x(),
                                     picture.height() * extent.y() / firstViewportExt->y()));
    }
    void setViewportOrg(QPointF origin)
    {
        const QSizeF unit = firstViewportExt ? QSizeF(picture.width() / std::abs(firstViewportExt->x()),
                                                      picture.height() / std::abs(firstViewportExt->y()))
                                             : devicePixels;
        canvas.setViewportOrg(QPointF(origin.x() * unit.width(), origin.y() * unit.height()));
    }

    // A new object takes the lowest free slot of the table.
    void create(const GdiObject &object)
    {
        if (!freeSlots.empty()) {
            objects[freeSlots.top()] = object;
            freeSlots.pop();
        } else if (objects.size() < kMaxObjects) {
            objects.emplace_back(object);
        }
    }

    void select(unsigned index)
    {
        if (index < objects.size() && objects[index])
            canvas.select(*objects[index]);
    }

    void erase(unsigned index)
    {
        if (index < objects.size() && objects[index]) {
            objects[index].reset();
            freeSlots.push(index);
        }
    }
};

void TextOut(WmfPlayback &p, const ByteView &r)
{
    const unsigned length = r.u16(6);
    const std::size_t padded = length + (length & 1);
    p.canvas.textOut(WmfPoint(r, 8 + padded), Text8(r, 8, length, p.canvas.charset()));
}

void ExtTextOut(WmfPlayback &p, const ByteView &r)
{
    const std::size_t length = std::size_t(std::max<int>(0, r.i16(10)));
    TextRun run;
    run.reference = WmfPoint(r, 6);
    run.options = r.u16(12);
    const bool hasRect = (run.options & (U_ETO_OPAQUE | U_ETO_CLIPPED)) != 0; // the rectangle comes first
    if (hasRect)
        run.rect = Rect16(r, 14);
    const std::size_t text = hasRect ? 22 : 14;
    run.text = Text8(r, text, length, p.canvas.charset());
    // The advances follow the text, padded to a whole word, when the record has room.
    const std::size_t advances = text + length + (length & 1);
    if (std::size_t(run.text.size()) == length && r.contains(advances, length * 2)) {
        for (std::size_t i = 0; i < length; ++i)
            run.advances.push_back(r.i16(advances + i * 2));
    }
    p.canvas.textOut(run);
}

// Every record type the player reads, and how; the others (regions,
// clipping regions, palettes) are not drawn.
constexpr RecordRow<WmfPlayback> kRecordTypes[] = {
    {U_WMR_EOF, nullptr}, // ends SplitRecords
    {U_WMR_SETBKCOLOR, [](auto &p, auto &r) { p.canvas.setBackgroundColor(r.u32(6)); }},
    {U_WMR_SETBKMODE, [](auto &p, auto &r) { p.canvas.setBackgroundMode(r.u16(6)); }},
    {U_WMR_SETPOLYFILLMODE, [](auto &p, auto &r) { p.canvas.setPolyFillMode(r.u16(6)); }},
    {U_WMR_SETSTRETCHBLTMODE, [](auto &p, auto &r) { p.canvas.setStretchMode(r.u16(6)); }},
    {U_WMR_SETTEXTCOLOR, [](auto &p, auto &r) { p.canvas.setTextColor(r.u32(6)); }},
    {U_WMR_SETTEXTALIGN, [](auto &p, auto &r) { p.canvas.setTextAlign(r.u16(6)); }},
    {U_WMR_SETWINDOWORG, [](auto &p, auto &r) { p.canvas.setWindowOrg(WmfPoint(r, 6)); }},
    {U_WMR_SETWINDOWEXT, [](auto &p, auto &r) { p.canvas.setWindowExt(WmfSize(r, 6)); }},
    {U_WMR_SETVIEWPORTORG, [](auto &p, auto &r) { p.setViewportOrg(WmfPoint(r, 6)); }},
    {U_WMR_SETVIEWPORTEXT, [](auto &p, auto &r) { p.setViewportExt(WmfPoint(r, 6)); }},
    {U_WMR_SAVEDC, [](auto &p, auto &) { p.canvas.saveState(); }},
    {U_WMR_RESTOREDC, [](auto &p, auto &r) { p.canvas.restoreState(r.i16(6)); }},
    {U_WMR_LINETO, [](auto &p, auto &r) { p.canvas.lineTo(WmfPoint(r, 6)); }},
    {U_WMR_MOVETO, [](auto &p, auto &r) { p.canvas.moveTo(WmfPoint(r, 6)); }},
    {U_WMR_ELLIPSE, [](auto &p, auto &r) { p.canvas.ellipse(WmfPoint(r, 10), WmfPoint(r, 6)); }},
    {U_WMR_RECTANGLE, [](auto &p, auto &r) { p.canvas.rectangle(WmfPoint(r, 10), WmfPoint(r, 6)); }},
    {U_WMR_ROUNDRECT, [](auto &p, auto &r) {
         p.canvas.roundRectangle(WmfPoint(r, 14), WmfPoint(r, 10), WmfSize(r, 6));
     }},
    {U_WMR_POLYGON, [](auto &p, auto &r) { p.canvas.polygon(PointsXY(r, 8, r.u16(6))); }},
    {U_WMR_POLYLINE, [](auto &p, auto &r) { p.canvas.polyline(PointsXY(r, 8, r.u16(6)), false); }},
    {U_WMR_POLYPOLYGON, [](auto &p, auto &r) { p.canvas.polyPolygon(PolyPoints(r)); }},
    {U_WMR_TEXTOUT, TextOut},
    {U_WMR_EXTTEXTOUT, ExtTextOut},
    {U_WMR_DIBBITBLT, [](auto &p, auto &r) { PlayWmfDibBitBlt(p.canvas, p.budget, r); }},
    {U_WMR_DIBSTRETCHBLT, [](auto &p, auto &r) { PlayWmfDibStretchBlt(p.canvas, p.budget, r); }},
    {U_WMR_STRETCHDIB, [](auto &p, auto &r) { PlayWmfStretchDib(p.canvas, p.budget, r); }},
    // Clipping, kept in the saved states.
    {U_WMR_EXCLUDECLIPRECT, [](auto &p, auto &r) { p.canvas.excludeClipRect(ReversedRect16(r, 6)); }},
    {U_WMR_INTERSECTCLIPRECT, [](auto &p, auto &r) { p.canvas.intersectClipRect(ReversedRect16(r, 6)); }},
    {U_WMR_OFFSETCLIPRGN, [](auto &p, auto &r) { p.canvas.offsetClip(WmfPoint(r, 6)); }},
    // The object table: the objects the canvas cannot use take a slot all the same.
    {U_WMR_SELECTOBJECT, [](auto &p, auto &r) { p.select(r.u16(6)); }},
    {U_WMR_DELETEOBJECT, [](auto &p, auto &r) { p.erase(r.u16(6)); }},
    {U_WMR_CREATEPENINDIRECT, [](auto &p, auto &r) { p.create(MakeGdiPen(r.u16(6), r.i16(8), r.u32(12))); }},
    {U_WMR_CREATEBRUSHINDIRECT, [](auto &p, auto &r) { p.create(MakeGdiBrush(r.u16(6), r.u32(8), r.u16(12))); }},
    {U_WMR_CREATEFONTINDIRECT, [](auto &p, auto &r) { p.create(Font(r)); }},
    {U_WMR_DIBCREATEPATTERNBRUSH, [](auto &p, auto &) { p.create(std::monostate{}); }},
    {U_WMR_CREATEPALETTE, [](auto &p, auto &) { p.create(std::monostate{}); }},
    {U_WMR_CREATEPATTERNBRUSH, [](auto &p, auto &) { p.create(std::monostate{}); }},
    {U_WMR_CREATEREGION, [](auto &p, auto &) { p.create(std::monostate{}); }},
};

constexpr auto kRecordIndex = IndexRecords<U_WMR_MAX + 1>(kRecordTypes);

// The window a metafile without a placeable header sets first.
bool FirstWindow(const std::vector<MetafileRecord> &records, QPointF &origin, QSizeF &extent)
{
    bool found = false;
    for (const MetafileRecord &record : records) {
        if (record.type == U_WMR_SETWINDOWORG && !found)
            origin = WmfPoint(record.bytes, 6);
        if (record.type == U_WMR_SETWINDOWEXT) {
            extent = WmfSize(record.bytes, 6);
            return extent.width() != 0 && extent.height() != 0;
        }
    }
    return false;
}

} // namespace

QImage PlayWindowsMetafile(const QByteArray &data, const PictureView &view, QSize *fullSize,
                           const DecodeStop &stop)
{
    const ByteView file(reinterpret_cast<const unsigned char *>(data.constData()), std::size_t(data.size()));
    try {
        if (file.size() < U_SIZE_WMRHEADER)
            return {};
        const bool hasPlaceable = file.u32(0) == kPlaceableKey;
        const std::size_t standard = hasPlaceable ? U_SIZE_WMRPLACEABLE : 0;
        const unsigned type = file.u16(standard), headerWords = file.u16(standard + 2);
        const unsigned version = file.u16(standard + 4);
        if ((type != U_MEMORYMETAFILE && type != U_DISKMETAFILE) || headerWords * 2 != U_SIZE_WMRHEADER
            || (version != U_METAVERSION100 && version != U_METAVERSION300))
            return {};

        MetafileBudget budget;
        budget.stopWith(stop);
        std::vector<MetafileRecord> records;
        if (!SplitRecords(file, standard + U_SIZE_WMRHEADER, records, budget))
            return {};

        // The window, in logical units, that the picture shows.
        QPointF origin(0, 0);
        QSizeF extent;
        double unitsPerInch = kScreenDpi;
        if (hasPlaceable) {
            const double left = file.i16(6), top = file.i16(8), right = file.i16(10), bottom = file.i16(12);
            unitsPerInch = file.u16(14);
            if (unitsPerInch == 0 || right == left || bottom == top)
                return {};
            origin = QPointF(std::min(left, right), std::min(top, bottom));
            extent = QSizeF(std::abs(right - left), std::abs(bottom - top));
        } else if (!FirstWindow(records, origin, extent)) {
            return {};
        }
        const double width = std::abs(extent.width()) / unitsPerInch * kScreenDpi;
        const double height = std::abs(extent.height()) / unitsPerInch * kScreenDpi;
        const double shrink = std::min(1.0, kMaxMetafileSide / std::max(width, height));
        const QSize size(std::max(1, int(std::lround(width * shrink))),
                         std::max(1, int(std::lround(height * shrink))));

        if (fullSize)
            *fullSize = size;
        QTransform fullToShown;
        const QSize shown = view.shownSize(size, fullToShown);
        budget.chargeAsDrawnAt(fullToShown.inverted(), QRectF(QPointF(0, 0), QSizeF(size)));
        MetafileCanvas canvas(shown, fullToShown, QSizeF(kScreenDpi / 25.4, kScreenDpi / 25.4), budget);
        // The picture's rectangle is the viewport; the records move the window
        // within it and the viewport from it. Their mapping mode does not
        // apply: the picture is always drawn to its frame.
        canvas.setMapMode(MetafileCanvas::kAnisotropic);
        canvas.setViewportExt(QSizeF(size));
        canvas.setWindowOrg(origin);
        canvas.setWindowExt(extent);
        // Device units are 96-dpi pixels.
        WmfPlayback playback{canvas, budget, QSizeF(size), QSizeF(shrink, shrink), {}, {}, {}};
        return PlayRecords(kRecordIndex, playback, records, canvas);
    } catch (const ByteView::OutOfRange &) {
        return {};
    }
}

} // namespace morvane
