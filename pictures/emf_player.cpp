// Enhanced metafiles: libuemf checks each record's inner sizes, then the
// records we draw are read through ByteView.
#include "pictures/byte_view.h"
#include "pictures/emf_state_records.h"
#include "pictures/metafile_bitmap_records.h"
#include "pictures/metafile_canvas.h"
#include "pictures/metafile_fields.h"
#include "pictures/metafile_player.h"
#include "pictures/metafile_records.h"
#include "pictures/uemf_checks.h"

#include <uemf.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace morvane {

namespace {

// PictureGeometry reads the 32-bit field at offset 84 unconditionally, so it needs 84 + 4 = 88
// bytes; SplitRecords refuses a shorter header.
constexpr std::size_t kMinHeaderSize = 88;
// The device size in micrometres ends with the field at offset 104, so a header has it only from
// 108 bytes up.
constexpr std::size_t kMicrometresHeaderSize = 108;

// The 16-bit records store x and then y as signed words, so a point takes 4 bytes where EmfPoint's
// takes 8.
QPointF Point16(const ByteView &r, std::size_t at)
{
    return {double(r.i16(at)), double(r.i16(at + 2))};
}

// Reads count points starting at offset at, either packed 16-bit pairs or 32-bit ones. An array
// that overruns the record throws, so the caller gets no partial shape.
QPolygonF Points(const ByteView &r, std::size_t at, std::uint32_t count, bool small)
{
    const std::size_t step = small ? 4 : 8;
    // The whole array is checked before the reserve below, so a huge count in a short record
    // throws instead of asking for memory. Three small points need 3 * 4 = 12 bytes.
    if (!r.contains(at, std::size_t(count) * step))
        throw ByteView::OutOfRange{};
    QPolygonF points;
    points.reserve(int(count));
    for (std::uint32_t i = 0; i < count; ++i)
        points << (small ? Point16(r, at + i * step) : EmfPoint(r, at + i * step));
    return points;
}

// Reads the poly-polygon layout: the number of polygons at 24, the number of points at 28, one
// point count per polygon from 32, then the points of all polygons end to end. With two polygons
// of 3 and 4 small points, the points start at 32 + 2 * 4 = 40, and the second polygon's at 40 + 3
// * 4 = 52.
std::vector<QPolygonF> PolyPoints(const ByteView &r, bool small)
{
    const std::uint32_t polygons = r.u32(24), total = r.u32(28);
    if (!r.contains(32, std::size_t(polygons) * 4))
        throw ByteView::OutOfRange{};
    std::size_t at = 32 + std::size_t(polygons) * 4;
    std::uint64_t used = 0;
    std::vector<QPolygonF> result;
    for (std::uint32_t i = 0; i < polygons; ++i) {
        const std::uint32_t count = r.u32(32 + i * 4);
        // The running sum has 64 bits, so large 32-bit counts cannot wrap round and slip under the
        // record's total. A sum below the total is accepted, and the points left over are not
        // read.
        used += count;
        if (used > total)
            throw ByteView::OutOfRange{};
        result.push_back(Points(r, at, count, small));
        at += std::size_t(count) * (small ? 4 : 8);
    }
    return result;
}

// The six floats of an XFORM are stored in the order QTransform's affine constructor takes them:
// the four matrix terms, then the x and y offsets.
QTransform Xform(const ByteView &r, std::size_t at)
{
    return QTransform(r.f32(at), r.f32(at + 4), r.f32(at + 8), r.f32(at + 12), r.f32(at + 16),
                      r.f32(at + 20));
}

GdiFont FontW(const ByteView &r)
{
    // The LOGFONT starts at 12, after the record's type, its size and the object index that the
    // table reads at 8.
    constexpr std::size_t kLogFont = 12, kIntSize = 4;
    GdiFont font = LogFontFields(r, kLogFont, kIntSize);
    const std::size_t face = LogFontFace(kLogFont, kIntSize);
    // The face name is at most 32 UTF-16 units and need not end with a zero when it fills them
    // all. The contains test also ends it quietly where the record stops, instead of throwing.
    for (std::size_t i = 0; i < 32 && r.contains(face + i * 2, 2); ++i) {
        const std::uint16_t c = r.u16(face + i * 2);
        if (c == 0)
            break;
        font.face.append(QChar(c));
    }
    return font;
}

// Picture size in pixels at 96 dpi and the mapping of device units onto it.
bool PictureGeometry(const ByteView &header, QSize &size, QTransform &deviceToImage, QSizeF &pixelsPerMm)
{
    // The bounds include their last row and column, so right and bottom are one less than the
    // edge; the fallback below adds the 1 back.
    const QRectF bounds(QPointF(header.i32(8), header.i32(12)), QPointF(header.i32(16), header.i32(20)));
    const double frameLeft = header.i32(24), frameTop = header.i32(28);
    const double frameRight = header.i32(32), frameBottom = header.i32(36);
    const double devicePixelsX = header.i32(72), devicePixelsY = header.i32(76);
    const double deviceMmX = header.i32(80), deviceMmY = header.i32(84);
    // These four values become divisors below, so a device without a real size fails here and no
    // picture is made.
    if (devicePixelsX <= 0 || devicePixelsY <= 0 || deviceMmX <= 0 || deviceMmY <= 0)
        return false;
    // A device of 1000 pixels across 250 mm has 4 pixels per mm. This value stays in use when the
    // header has no usable size in micrometres.
    pixelsPerMm = QSizeF(devicePixelsX / deviceMmX, devicePixelsY / deviceMmY);
    // The device's size in micrometres, where the header has it, is the
    // exact one: millimetres are rounded, which makes a small reference
    // device's pictures a few per cent too small.
    if (header.size() >= kMicrometresHeaderSize) {
        // Both sizes must be positive to replace the estimate, which keeps the two axes on the
        // same basis. The factor 1000 turns pixels per micrometre into pixels per mm: 1000 pixels
        // over 250000 micrometres is again 4.
        const double micrometresX = header.i32(100), micrometresY = header.i32(104);
        if (micrometresX > 0 && micrometresY > 0)
            pixelsPerMm = QSizeF(devicePixelsX / micrometresX * 1000, devicePixelsY / micrometresY * 1000);
    }

    QRectF source; // in device units
    double width, height;
    if (frameRight > frameLeft && frameBottom > frameTop) {
        // The frame is in hundredths of a millimetre.
        source = QRectF(QPointF(frameLeft / 100 * pixelsPerMm.width(), frameTop / 100 * pixelsPerMm.height()),
                        QPointF(frameRight / 100 * pixelsPerMm.width(), frameBottom / 100 * pixelsPerMm.height()));
        // An inch is 2540 hundredths of a millimetre, so a frame 5080 wide gives 192 pixels at 96
        // dpi, whatever the device's own resolution.
        width = (frameRight - frameLeft) / 2540 * 96;
        height = (frameBottom - frameTop) / 2540 * 96;
    } else if (bounds.right() >= bounds.left() && bounds.bottom() >= bounds.top()) {
        // Without a usable frame the inclusive bounds stand in: 0 to 99 covers 100 device units.
        // At 4 pixels per mm that is 25 mm, or about 94.5 pixels at 96 dpi.
        source = QRectF(bounds.left(), bounds.top(), bounds.width() + 1, bounds.height() + 1);
        width = source.width() / pixelsPerMm.width() / 25.4 * 96;
        height = source.height() / pixelsPerMm.height() / 25.4 * 96;
    } else {
        return false;
    }
    // One factor for both sides keeps the proportions, and the cap of 1.0 means a small picture is
    // not enlarged.
    const double shrink = std::min(1.0, kMaxMetafileSide / std::max(width, height));
    // A very thin picture could round to zero pixels on one side, so each side is kept at 1 or
    // more.
    size = QSize(std::max(1, int(std::lround(width * shrink))), std::max(1, int(std::lround(height * shrink))));
    // Qt applies the left transform first: the source's corner moves to the origin, then its
    // extent is scaled to the image. The scale uses the rounded size, so the source fills the
    // image exactly, even where x and y end up with slightly different factors.
    deviceToImage = QTransform::fromTranslate(-source.left(), -source.top())
                    * QTransform::fromScale(size.width() / source.width(), size.height() / source.height());
    return true;
}

// The drawing state and the objects a metafile has created so far.
struct EmfPlayback {
    // Both references are to locals of PlayEnhancedMetafile and must outlive this struct.
    MetafileCanvas &canvas;
    MetafileBudget &budget;
    // Keyed by the index the file itself assigns. A create record for an index in use replaces the
    // object there, and deleting an unknown index does nothing.
    std::map<std::uint32_t, GdiObject> objects;

    void selectObject(std::uint32_t handle)
    {
        // The flag bit marks a predefined object that no record creates; it is cleared so that the
        // canvas gets the bare stock number. Such handles are not looked up in the map.
        if (handle & U_STOCK_OBJECT) {
            canvas.selectStockObject(handle & ~std::uint32_t(U_STOCK_OBJECT));
            return;
        }
        const auto found = objects.find(handle);
        // A handle that no create record filled, or one already deleted, leaves the current
        // selection as it is.
        if (found != objects.end())
            canvas.select(found->second);
    }
};

// Every record type the player reads, and how. libuemf checks exactly these
// before they are read; the others (palettes, arcs) are not drawn.
constexpr RecordRow<EmfPlayback> kRecordTypes[] = {
    {U_EMR_HEADER, nullptr}, // read by PictureGeometry
    {U_EMR_POLYBEZIER, [](auto &p, auto &r) { p.canvas.polyBezier(Points(r, 28, r.u32(24), false), false); }},
    {U_EMR_POLYGON, [](auto &p, auto &r) { p.canvas.polygon(Points(r, 28, r.u32(24), false)); }},
    {U_EMR_POLYLINE, [](auto &p, auto &r) { p.canvas.polyline(Points(r, 28, r.u32(24), false), false); }},
    {U_EMR_POLYBEZIERTO, [](auto &p, auto &r) { p.canvas.polyBezier(Points(r, 28, r.u32(24), false), true); }},
    {U_EMR_POLYLINETO, [](auto &p, auto &r) { p.canvas.polyline(Points(r, 28, r.u32(24), false), true); }},
    {U_EMR_POLYPOLYLINE, [](auto &p, auto &r) { p.canvas.polyPolyline(PolyPoints(r, false)); }},
    {U_EMR_POLYPOLYGON, [](auto &p, auto &r) { p.canvas.polyPolygon(PolyPoints(r, false)); }},
    {U_EMR_SETWINDOWEXTEX, [](auto &p, auto &r) { p.canvas.setWindowExt(EmfSize(r, 8)); }},
    {U_EMR_SETWINDOWORGEX, [](auto &p, auto &r) { p.canvas.setWindowOrg(EmfPoint(r, 8)); }},
    {U_EMR_SETVIEWPORTEXTEX, [](auto &p, auto &r) { p.canvas.setViewportExt(EmfSize(r, 8)); }},
    {U_EMR_SETVIEWPORTORGEX, [](auto &p, auto &r) { p.canvas.setViewportOrg(EmfPoint(r, 8)); }},
    {U_EMR_EOF, nullptr}, // ends SplitRecords
    {U_EMR_SETMAPMODE, [](auto &p, auto &r) { p.canvas.setMapMode(r.u32(8)); }},
    {U_EMR_SETBKMODE, [](auto &p, auto &r) { p.canvas.setBackgroundMode(r.u32(8)); }},
    {U_EMR_SETPOLYFILLMODE, [](auto &p, auto &r) { p.canvas.setPolyFillMode(r.u32(8)); }},
    {U_EMR_SETSTRETCHBLTMODE, [](auto &p, auto &r) { p.canvas.setStretchMode(r.u32(8)); }},
    {U_EMR_SETTEXTALIGN, [](auto &p, auto &r) { p.canvas.setTextAlign(r.u32(8)); }},
    {U_EMR_SETTEXTCOLOR, [](auto &p, auto &r) { p.canvas.setTextColor(r.u32(8)); }},
    {U_EMR_SETBKCOLOR, [](auto &p, auto &r) { p.canvas.setBackgroundColor(r.u32(8)); }},
    {U_EMR_MOVETOEX, [](auto &p, auto &r) { p.canvas.moveTo(EmfPoint(r, 8)); }},
    {U_EMR_SAVEDC, [](auto &p, auto &) { p.canvas.saveState(); }},
    {U_EMR_RESTOREDC, [](auto &p, auto &r) { p.canvas.restoreState(r.i32(8)); }},
    {U_EMR_SETWORLDTRANSFORM, [](auto &p, auto &r) { p.canvas.setWorldTransform(Xform(r, 8)); }},
    {U_EMR_MODIFYWORLDTRANSFORM, [](auto &p, auto &r) { p.canvas.modifyWorldTransform(Xform(r, 8), r.u32(32)); }},
    {U_EMR_SELECTOBJECT, [](auto &p, auto &r) { p.selectObject(r.u32(8)); }},
    {U_EMR_CREATEPEN, [](auto &p, auto &r) { p.objects[r.u32(8)] = MakeGdiPen(r.u32(12), r.i32(16), r.u32(24)); }},
    {U_EMR_CREATEBRUSHINDIRECT, [](auto &p, auto &r) {
         // After the object index come the LOGBRUSH32 fields: style, colour and hatch.
         p.objects[r.u32(8)] = MakeGdiBrush(r.u32(12), r.u32(16), r.u32(20));
     }},
    {U_EMR_DELETEOBJECT, [](auto &p, auto &r) { p.objects.erase(r.u32(8)); }},
    {U_EMR_ELLIPSE, [](auto &p, auto &r) { p.canvas.ellipse(EmfPoint(r, 8), EmfPoint(r, 16)); }},
    {U_EMR_RECTANGLE, [](auto &p, auto &r) { p.canvas.rectangle(EmfPoint(r, 8), EmfPoint(r, 16)); }},
    {U_EMR_ROUNDRECT, [](auto &p, auto &r) {
         // The size at 24 is that of the ellipse that rounds the corners, not the rectangle's own
         // size.
         p.canvas.roundRectangle(EmfPoint(r, 8), EmfPoint(r, 16), EmfSize(r, 24));
     }},
    {U_EMR_LINETO, [](auto &p, auto &r) { p.canvas.lineTo(EmfPoint(r, 8)); }},
    {U_EMR_BITBLT, [](auto &p, auto &r) { PlayEmfBitBlt(p.canvas, p.budget, r); }},
    {U_EMR_STRETCHBLT, [](auto &p, auto &r) { PlayEmfStretchBlt(p.canvas, p.budget, r); }},
    {U_EMR_SETDIBITSTODEVICE, [](auto &p, auto &r) { PlayEmfSetDiBitsToDevice(p.canvas, p.budget, r); }},
    {U_EMR_STRETCHDIBITS, [](auto &p, auto &r) { PlayEmfStretchDiBits(p.canvas, p.budget, r); }},
    {U_EMR_EXTCREATEFONTINDIRECTW, [](auto &p, auto &r) { p.objects[r.u32(8)] = FontW(r); }},
    {U_EMR_EXTTEXTOUTA, [](auto &p, auto &r) { p.canvas.textOut(EmfTextRun(r, false, p.canvas.charset())); }},
    {U_EMR_EXTTEXTOUTW, [](auto &p, auto &r) { p.canvas.textOut(EmfTextRun(r, true, p.canvas.charset())); }},
    {U_EMR_POLYBEZIER16, [](auto &p, auto &r) { p.canvas.polyBezier(Points(r, 28, r.u32(24), true), false); }},
    {U_EMR_POLYGON16, [](auto &p, auto &r) { p.canvas.polygon(Points(r, 28, r.u32(24), true)); }},
    {U_EMR_POLYLINE16, [](auto &p, auto &r) { p.canvas.polyline(Points(r, 28, r.u32(24), true), false); }},
    {U_EMR_POLYBEZIERTO16, [](auto &p, auto &r) { p.canvas.polyBezier(Points(r, 28, r.u32(24), true), true); }},
    {U_EMR_POLYLINETO16, [](auto &p, auto &r) { p.canvas.polyline(Points(r, 28, r.u32(24), true), true); }},
    {U_EMR_POLYPOLYLINE16, [](auto &p, auto &r) { p.canvas.polyPolyline(PolyPoints(r, true)); }},
    {U_EMR_POLYPOLYGON16, [](auto &p, auto &r) { p.canvas.polyPolygon(PolyPoints(r, true)); }},
    {U_EMR_EXTCREATEPEN, [](auto &p, auto &r) { p.objects[r.u32(8)] = EmfExtendedPen(r); }},

    // Paths: the drawing records between BEGINPATH and ENDPATH build the
    // path; FILLPATH, STROKEPATH, STROKEANDFILLPATH and SELECTCLIPPATH use it.
    {U_EMR_SETMITERLIMIT, [](auto &p, auto &r) { p.canvas.setMiterLimit(r.u32(8)); }},
    {U_EMR_BEGINPATH, [](auto &p, auto &) { p.canvas.beginPath(); }},
    {U_EMR_ENDPATH, [](auto &p, auto &) { p.canvas.endPath(); }},
    {U_EMR_CLOSEFIGURE, [](auto &p, auto &) { p.canvas.closeFigure(); }},
    {U_EMR_FILLPATH, [](auto &p, auto &) { p.canvas.fillPath(); }},
    {U_EMR_STROKEANDFILLPATH, [](auto &p, auto &) { p.canvas.strokeAndFillPath(); }},
    {U_EMR_STROKEPATH, [](auto &p, auto &) { p.canvas.strokePath(); }},
    {U_EMR_WIDENPATH, [](auto &p, auto &) { p.canvas.widenPath(); }},
    {U_EMR_ABORTPATH, [](auto &p, auto &) { p.canvas.abortPath(); }},
    // Clipping, kept in the saved states.
    {U_EMR_OFFSETCLIPRGN, [](auto &p, auto &r) { p.canvas.offsetClip(EmfPoint(r, 8)); }},
    {U_EMR_EXCLUDECLIPRECT, [](auto &p, auto &r) { p.canvas.excludeClipRect(EmfRect(r, 8)); }},
    {U_EMR_INTERSECTCLIPRECT, [](auto &p, auto &r) { p.canvas.intersectClipRect(EmfRect(r, 8)); }},
    {U_EMR_SELECTCLIPPATH, [](auto &p, auto &r) { p.canvas.selectClipPath(r.u32(8)); }},
    {U_EMR_EXTSELECTCLIPRGN, [](auto &p, auto &r) { p.canvas.selectClipRegion(EmfClipRegion(r), r.u32(12)); }},
};

// Both passes use this index: SplitRecords to decide which records libuemf must check, PlayRecords
// to play them. A row added to the table therefore gets its check along with its handler. The + 1
// makes room for the type U_EMR_MAX itself.
constexpr auto kRecordIndex = IndexRecords<U_EMR_MAX + 1>(kRecordTypes);

// Splits the data into records up to the end-of-file record; false when any
// record is damaged, the end-of-file record is missing or the records alone
// spend the budget.
bool SplitRecords(const ByteView &file, std::vector<MetafileRecord> &records, MetafileBudget &budget)
{
    std::size_t at = 0;
    // Each record is charged as it is split, even one that is not drawn, so a file of countless
    // tiny records runs out of budget here. Running out ends the loop and falls through to the
    // false below.
    while (file.contains(at, 8) && budget.record()) {
        const std::uint32_t type = file.u32(at), size = file.u32(at + 4);
        // A size under 8 would not cover the type and size fields, and a size of 0 would keep the
        // loop at the same offset.
        if (size < 8 || size % 4 != 0 || !file.contains(at, size))
            return false;
        // Only the first record is tested, and it must be a header. The size test comes before the
        // signature is read at 40, and it also guarantees the fields PictureGeometry reads later.
        if (records.empty() && (type != U_EMR_HEADER || size < kMinHeaderSize || file.u32(40) != U_ENHMETA_SIGNATURE))
            return false;
        // libuemf knows the inner layout of the records we read; the others
        // are skipped whole, and their size has been checked above.
        if (kRecordIndex.find(type) && !EmfRecordSafe(reinterpret_cast<const char *>(file.data() + at)))
            return false;
        records.push_back({type, file.sub(at, size)});
        if (type == U_EMR_EOF)
            return true;
        at += size;
    }
    return false;
}

} // namespace

// Works in two passes: the whole file is split and checked before a canvas exists, so a truncated
// or damaged file gives a null image without any drawing.
QImage PlayEnhancedMetafile(const QByteArray &data, const PictureView &view, QSize *fullSize,
                            const DecodeStop &stop)
{
    const ByteView file(reinterpret_cast<const unsigned char *>(data.constData()), std::size_t(data.size()));
    try {
        MetafileBudget budget;
        // The stop is attached before splitting, because the budget looks at it on each charge and
        // so can also end the first pass.
        budget.stopWith(stop);
        std::vector<MetafileRecord> records;
        if (!SplitRecords(file, records, budget))
            return {};
        QSize size;
        QTransform deviceToImage;
        QSizeF pixelsPerMm;
        // SplitRecords returns true only after storing the end record, and the first record it
        // accepts is the header, so front() exists and is long enough.
        if (!PictureGeometry(records.front().bytes, size, deviceToImage, pixelsPerMm))
            return {};
        // Set as soon as the size is known, so a caller can get the full size even when playing
        // then fails.
        if (fullSize)
            *fullSize = size;
        QTransform fullToShown;
        const QSize shown = view.shownSize(size, fullToShown);
        budget.chargeAsDrawnAt(fullToShown.inverted(), QRectF(QPointF(0, 0), QSizeF(size)));
        // Records are mapped from device units to the full picture first, then to the size shown.
        MetafileCanvas canvas(shown, deviceToImage * fullToShown, pixelsPerMm, budget);
        EmfPlayback playback{canvas, budget, {}};
        return PlayRecords(kRecordIndex, playback, records, canvas);
    } catch (const ByteView::OutOfRange &) {
        return {};
    }
}

} // namespace morvane
