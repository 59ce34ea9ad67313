// Enhanced metafiles: libuemf checks each record's inner sizes, then the
// records we draw are read through ByteView.
#include "pictures/byte_view.h"
#include "pictures/emf_state_records.h"
#include "pictures/metafile_bitmap_records.h"
#include "pictures/metafile_canvas.h"
#include "pictures/metafile_player.h"
#include "pictures/uemf_checks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace morvane {

namespace {

constexpr std::uint32_t kHeader = 1, kEndOfFile = 14;
constexpr std::uint32_t kSignature = 0x464D4520; // " EMF"
constexpr std::size_t kMinHeaderSize = 88;
constexpr std::size_t kMicrometresHeaderSize = 108;

struct Record {
    std::uint32_t type;
    ByteView bytes;
};

QPointF Point32(const ByteView &r, std::size_t at)
{
    return {double(r.i32(at)), double(r.i32(at + 4))};
}

QPointF Point16(const ByteView &r, std::size_t at)
{
    return {double(r.i16(at)), double(r.i16(at + 2))};
}

QPolygonF Points(const ByteView &r, std::size_t at, std::uint32_t count, bool small)
{
    const std::size_t step = small ? 4 : 8;
    if (!r.contains(at, std::size_t(count) * step))
        throw ByteView::OutOfRange{};
    QPolygonF points;
    points.reserve(int(count));
    for (std::uint32_t i = 0; i < count; ++i)
        points << (small ? Point16(r, at + i * step) : Point32(r, at + i * step));
    return points;
}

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
        used += count;
        if (used > total)
            throw ByteView::OutOfRange{};
        result.push_back(Points(r, at, count, small));
        at += std::size_t(count) * (small ? 4 : 8);
    }
    return result;
}

QTransform Xform(const ByteView &r, std::size_t at)
{
    return QTransform(r.f32(at), r.f32(at + 4), r.f32(at + 8), r.f32(at + 12), r.f32(at + 16),
                      r.f32(at + 20));
}

GdiFont FontW(const ByteView &r)
{
    GdiFont font;
    font.height = r.i32(12);
    font.escapement = r.i32(20);
    font.weight = r.i32(28);
    font.italic = r.u8(32) != 0;
    font.underline = r.u8(33) != 0;
    font.strikeOut = r.u8(34) != 0;
    font.charset = r.u8(35);
    for (std::size_t i = 0; i < 32 && r.contains(40 + i * 2, 2); ++i) {
        const std::uint16_t c = r.u16(40 + i * 2);
        if (c == 0)
            break;
        font.face.append(QChar(c));
    }
    return font;
}

// Picture size in pixels at 96 dpi and the mapping of device units onto it.
bool PictureGeometry(const ByteView &header, QSize &size, QTransform &deviceToImage, QSizeF &pixelsPerMm)
{
    const QRectF bounds(QPointF(header.i32(8), header.i32(12)), QPointF(header.i32(16), header.i32(20)));
    const double frameLeft = header.i32(24), frameTop = header.i32(28);
    const double frameRight = header.i32(32), frameBottom = header.i32(36);
    const double devicePixelsX = header.i32(72), devicePixelsY = header.i32(76);
    const double deviceMmX = header.i32(80), deviceMmY = header.i32(84);
    if (devicePixelsX <= 0 || devicePixelsY <= 0 || deviceMmX <= 0 || deviceMmY <= 0)
        return false;
    pixelsPerMm = QSizeF(devicePixelsX / deviceMmX, devicePixelsY / deviceMmY);
    // The device's size in micrometres, where the header has it, is the
    // exact one: millimetres are rounded, which makes a small reference
    // device's pictures a few per cent too small.
    if (header.size() >= kMicrometresHeaderSize) {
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
        width = (frameRight - frameLeft) / 2540 * 96;
        height = (frameBottom - frameTop) / 2540 * 96;
    } else if (bounds.right() >= bounds.left() && bounds.bottom() >= bounds.top()) {
        source = QRectF(bounds.left(), bounds.top(), bounds.width() + 1, bounds.height() + 1);
        width = source.width() / pixelsPerMm.width() / 25.4 * 96;
        height = source.height() / pixelsPerMm.height() / 25.4 * 96;
    } else {
        return false;
    }
    const double shrink = std::min(1.0, kMaxMetafileSide / std::max(width, height));
    size = QSize(std::max(1, int(std::lround(width * shrink))), std::max(1, int(std::lround(height * shrink))));
    deviceToImage = QTransform::fromTranslate(-source.left(), -source.top())
                    * QTransform::fromScale(size.width() / source.width(), size.height() / source.height());
    return true;
}

// The drawing state and the objects a metafile has created so far.
struct EmfPlayback {
    MetafileCanvas &canvas;
    MetafileBudget &budget;
    std::map<std::uint32_t, GdiObject> objects;

    void selectObject(std::uint32_t handle)
    {
        if (handle & 0x80000000u) {
            canvas.selectStockObject(handle & 0x7FFFFFFFu);
            return;
        }
        const auto found = objects.find(handle);
        if (found != objects.end())
            canvas.select(found->second);
    }
};

struct EmfRecordType {
    std::uint32_t type;
    void (*play)(EmfPlayback &p, const ByteView &r); // null: read apart from the playing
};

// Every record type the player reads, and how. libuemf checks exactly these
// before they are read; the others (palettes, arcs) are not drawn.
constexpr EmfRecordType kRecordTypes[] = {
    {kHeader, nullptr}, // read by PictureGeometry
    {2, [](auto &p, auto &r) { p.canvas.polyBezier(Points(r, 28, r.u32(24), false), false); }},
    {3, [](auto &p, auto &r) { p.canvas.polygon(Points(r, 28, r.u32(24), false)); }},
    {4, [](auto &p, auto &r) { p.canvas.polyline(Points(r, 28, r.u32(24), false), false); }},
    {5, [](auto &p, auto &r) { p.canvas.polyBezier(Points(r, 28, r.u32(24), false), true); }},
    {6, [](auto &p, auto &r) { p.canvas.polyline(Points(r, 28, r.u32(24), false), true); }},
    {7, [](auto &p, auto &r) { p.canvas.polyPolyline(PolyPoints(r, false)); }},
    {8, [](auto &p, auto &r) { p.canvas.polyPolygon(PolyPoints(r, false)); }},
    {9, [](auto &p, auto &r) { p.canvas.setWindowExt(QSizeF(r.i32(8), r.i32(12))); }},
    {10, [](auto &p, auto &r) { p.canvas.setWindowOrg(Point32(r, 8)); }},
    {11, [](auto &p, auto &r) { p.canvas.setViewportExt(QSizeF(r.i32(8), r.i32(12))); }},
    {12, [](auto &p, auto &r) { p.canvas.setViewportOrg(Point32(r, 8)); }},
    {kEndOfFile, nullptr}, // ends SplitRecords
    {17, [](auto &p, auto &r) { p.canvas.setMapMode(r.u32(8)); }},
    {18, [](auto &p, auto &r) { p.canvas.setBackgroundMode(r.u32(8)); }},
    {19, [](auto &p, auto &r) { p.canvas.setPolyFillMode(r.u32(8)); }},
    {21, [](auto &p, auto &r) { p.canvas.setStretchMode(r.u32(8)); }},
    {22, [](auto &p, auto &r) { p.canvas.setTextAlign(r.u32(8)); }},
    {24, [](auto &p, auto &r) { p.canvas.setTextColor(r.u32(8)); }},
    {25, [](auto &p, auto &r) { p.canvas.setBackgroundColor(r.u32(8)); }},
    {27, [](auto &p, auto &r) { p.canvas.moveTo(Point32(r, 8)); }},
    {33, [](auto &p, auto &) { p.canvas.saveState(); }},
    {34, [](auto &p, auto &r) { p.canvas.restoreState(r.i32(8)); }},
    {35, [](auto &p, auto &r) { p.canvas.setWorldTransform(Xform(r, 8)); }},
    {36, [](auto &p, auto &r) { p.canvas.modifyWorldTransform(Xform(r, 8), r.u32(32)); }},
    {37, [](auto &p, auto &r) { p.selectObject(r.u32(8)); }},
    {38, [](auto &p, auto &r) { p.objects[r.u32(8)] = MakeGdiPen(r.u32(12), r.i32(16), r.u32(24)); }},
    {39, [](auto &p, auto &r) { p.objects[r.u32(8)] = MakeGdiBrush(r.u32(12), r.u32(16), r.u32(20)); }},
    {40, [](auto &p, auto &r) { p.objects.erase(r.u32(8)); }},
    {42, [](auto &p, auto &r) { p.canvas.ellipse(Point32(r, 8), Point32(r, 16)); }},
    {43, [](auto &p, auto &r) { p.canvas.rectangle(Point32(r, 8), Point32(r, 16)); }},
    {44, [](auto &p, auto &r) {
         p.canvas.roundRectangle(Point32(r, 8), Point32(r, 16), QSizeF(r.i32(24), r.i32(28)));
     }},
    {54, [](auto &p, auto &r) { p.canvas.lineTo(Point32(r, 8)); }},
    {76, [](auto &p, auto &r) { PlayEmfBitBlt(p.canvas, p.budget, r); }},
    {77, [](auto &p, auto &r) { PlayEmfStretchBlt(p.canvas, p.budget, r); }},
    {80, [](auto &p, auto &r) { PlayEmfSetDiBitsToDevice(p.canvas, p.budget, r); }},
    {81, [](auto &p, auto &r) { PlayEmfStretchDiBits(p.canvas, p.budget, r); }},
    {82, [](auto &p, auto &r) { p.objects[r.u32(8)] = FontW(r); }},
    {83, [](auto &p, auto &r) { p.canvas.textOut(EmfTextRun(r, false, p.canvas.charset())); }},
    {84, [](auto &p, auto &r) { p.canvas.textOut(EmfTextRun(r, true, p.canvas.charset())); }},
    {85, [](auto &p, auto &r) { p.canvas.polyBezier(Points(r, 28, r.u32(24), true), false); }},
    {86, [](auto &p, auto &r) { p.canvas.polygon(Points(r, 28, r.u32(24), true)); }},
    {87, [](auto &p, auto &r) { p.canvas.polyline(Points(r, 28, r.u32(24), true), false); }},
    {88, [](auto &p, auto &r) { p.canvas.polyBezier(Points(r, 28, r.u32(24), true), true); }},
    {89, [](auto &p, auto &r) { p.canvas.polyline(Points(r, 28, r.u32(24), true), true); }},
    {90, [](auto &p, auto &r) { p.canvas.polyPolyline(PolyPoints(r, true)); }},
    {91, [](auto &p, auto &r) { p.canvas.polyPolygon(PolyPoints(r, true)); }},
    {95, [](auto &p, auto &r) { p.objects[r.u32(8)] = EmfExtendedPen(r); }},

    // Paths: the drawing records between BEGINPATH and ENDPATH build the
    // path; FILLPATH, STROKEPATH, STROKEANDFILLPATH and SELECTCLIPPATH use it.
    {58, [](auto &p, auto &r) { p.canvas.setMiterLimit(r.u32(8)); }},
    {59, [](auto &p, auto &) { p.canvas.beginPath(); }},
    {60, [](auto &p, auto &) { p.canvas.endPath(); }},
    {61, [](auto &p, auto &) { p.canvas.closeFigure(); }},
    {62, [](auto &p, auto &) { p.canvas.fillPath(); }},
    {63, [](auto &p, auto &) { p.canvas.strokeAndFillPath(); }},
    {64, [](auto &p, auto &) { p.canvas.strokePath(); }},
    {66, [](auto &p, auto &) { p.canvas.widenPath(); }},
    {68, [](auto &p, auto &) { p.canvas.abortPath(); }},
    // Clipping, kept in the saved states.
    {26, [](auto &p, auto &r) { p.canvas.offsetClip(Point32(r, 8)); }},
    {29, [](auto &p, auto &r) { p.canvas.excludeClipRect(EmfRect(r, 8)); }},
    {30, [](auto &p, auto &r) { p.canvas.intersectClipRect(EmfRect(r, 8)); }},
    {67, [](auto &p, auto &r) { p.canvas.selectClipPath(r.u32(8)); }},
    {75, [](auto &p, auto &r) { p.canvas.selectClipRegion(EmfClipRegion(r), r.u32(12)); }},
};

constexpr std::uint32_t kTypes = 128; // above every type the table names

constexpr bool AllTypesBelow(std::uint32_t limit)
{
    for (const EmfRecordType &row : kRecordTypes) {
        if (row.type >= limit)
            return false;
    }
    return true;
}
static_assert(AllTypesBelow(kTypes), "FindRecordType's index is too short");

// The table's row for type, or null; looked up once a record.
const EmfRecordType *FindRecordType(std::uint32_t type)
{
    static const auto rows = [] {
        std::array<const EmfRecordType *, kTypes> index{};
        for (const EmfRecordType &row : kRecordTypes)
            index[row.type] = &row;
        return index;
    }();
    return type < kTypes ? rows[type] : nullptr;
}

// Splits the data into records up to the end-of-file record; false when any
// record is damaged, the end-of-file record is missing or the records alone
// spend the budget.
bool SplitRecords(const ByteView &file, std::vector<Record> &records, MetafileBudget &budget)
{
    std::size_t at = 0;
    while (file.contains(at, 8) && budget.record()) {
        const std::uint32_t type = file.u32(at), size = file.u32(at + 4);
        if (size < 8 || size % 4 != 0 || !file.contains(at, size))
            return false;
        if (records.empty() && (type != kHeader || size < kMinHeaderSize || file.u32(40) != kSignature))
            return false;
        // libuemf knows the inner layout of the records we read; the others
        // are skipped whole, and their size has been checked above.
        if (FindRecordType(type) && !EmfRecordSafe(reinterpret_cast<const char *>(file.data() + at)))
            return false;
        records.push_back({type, file.sub(at, size)});
        if (type == kEndOfFile)
            return true;
        at += size;
    }
    return false;
}

} // namespace

QImage PlayEnhancedMetafile(const QByteArray &data, const PictureView &view, QSize *fullSize)
{
    const ByteView file(reinterpret_cast<const unsigned char *>(data.constData()), std::size_t(data.size()));
    try {
        MetafileBudget budget;
        std::vector<Record> records;
        if (!SplitRecords(file, records, budget))
            return {};
        QSize size;
        QTransform deviceToImage;
        QSizeF pixelsPerMm;
        if (!PictureGeometry(records.front().bytes, size, deviceToImage, pixelsPerMm))
            return {};
        if (fullSize)
            *fullSize = size;
        QTransform fullToShown;
        const QSize shown = view.shownSize(size, fullToShown);
        MetafileCanvas canvas(shown, deviceToImage * fullToShown, pixelsPerMm, budget);
        EmfPlayback playback{canvas, budget, {}};
        for (const Record &record : records) {
            const EmfRecordType *row = FindRecordType(record.type);
            if (row && row->play)
                row->play(playback, record.bytes);
            if (canvas.exhausted())
                return {};
        }
        return canvas.finish();
    } catch (const ByteView::OutOfRange &) {
        return {};
    }
}

} // namespace morvane
