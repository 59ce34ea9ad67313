// Windows metafiles, with or without the placeable header: libuemf checks
// each record's size, then the records we draw are read through ByteView.
#include "pictures/ansi_text.h"
#include "pictures/byte_view.h"
#include "pictures/metafile_bitmap_records.h"
#include "pictures/metafile_canvas.h"
#include "pictures/metafile_player.h"
#include "pictures/uemf_checks.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace morvane {

namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableSize = 22;
constexpr std::size_t kMaxObjects = 65535;
constexpr double kScreenDpi = 96;

struct Record {
    unsigned function; // low byte of the record's function number
    ByteView bytes;
};

bool SplitRecords(const ByteView &file, std::size_t at, std::vector<Record> &records, MetafileBudget &budget)
{
    const char *limit = reinterpret_cast<const char *>(file.data() + file.size());
    while (file.contains(at, 6) && budget.record()) {
        const std::uint64_t bytes = std::uint64_t(file.u32(at)) * 2;
        if (bytes < 6 || !file.contains(at, bytes))
            return false;
        if (!WmfRecordSafe(reinterpret_cast<const char *>(file.data() + at), limit))
            return false;
        const unsigned function = file.u16(at + 4) & 0xFF;
        records.push_back({function, file.sub(at, std::size_t(bytes))});
        if (function == 0) // end of file
            return true;
        at += std::size_t(bytes);
    }
    return false;
}

QPointF PointYX(const ByteView &r, std::size_t at)
{
    return {double(r.i16(at + 2)), double(r.i16(at))};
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
    return QRectF(PointYX(r, at + 4), PointYX(r, at));
}

GdiFont Font(const ByteView &r)
{
    GdiFont font;
    font.height = r.i16(6);
    font.escapement = r.i16(10);
    font.weight = r.i16(14);
    font.italic = r.u8(16) != 0;
    font.underline = r.u8(17) != 0;
    font.strikeOut = r.u8(18) != 0;
    font.charset = r.u8(19);
    const std::size_t faceBytes = std::min<std::size_t>(32, r.size() > 24 ? r.size() - 24 : 0);
    font.face = Text8(r, 24, faceBytes, 0);
    return font;
}

class WmfPlayer {
public:
    // picture: the whole picture's size; devicePixels: its pixels per
    // device unit before the file gives a viewport extent.
    WmfPlayer(MetafileCanvas &canvas, MetafileBudget &budget, QSizeF picture, QSizeF devicePixels)
        : canvas_(canvas), budget_(budget), picture_(picture), devicePixels_(devicePixels)
    {
    }

    void play(const Record &record)
    {
        const ByteView &r = record.bytes;
        switch (record.function) {
        case 0x01: canvas_.setBackgroundColor(r.u32(6)); break;
        case 0x02: canvas_.setBackgroundMode(r.u16(6)); break;
        case 0x06: canvas_.setPolyFillMode(r.u16(6)); break;
        case 0x07: canvas_.setStretchMode(r.u16(6)); break;
        case 0x09: canvas_.setTextColor(r.u32(6)); break;
        case 0x0B: canvas_.setWindowOrg(PointYX(r, 6)); break;
        case 0x0C: {
            const QPointF extent = PointYX(r, 6);
            canvas_.setWindowExt(QSizeF(extent.x(), extent.y()));
            break;
        }
        case 0x0D: setViewportOrg(PointYX(r, 6)); break;
        case 0x0E: setViewportExt(PointYX(r, 6)); break;
        case 0x13: canvas_.lineTo(PointYX(r, 6)); break;
        case 0x14: canvas_.moveTo(PointYX(r, 6)); break;
        case 0x18: canvas_.ellipse(PointYX(r, 10), PointYX(r, 6)); break;
        case 0x1B: canvas_.rectangle(PointYX(r, 10), PointYX(r, 6)); break;
        case 0x1C: {
            const QPointF corner = PointYX(r, 6); // height, then width
            canvas_.roundRectangle(PointYX(r, 14), PointYX(r, 10), QSizeF(corner.x(), corner.y()));
            break;
        }
        case 0x15: canvas_.excludeClipRect(ReversedRect16(r, 6)); break;
        case 0x16: canvas_.intersectClipRect(ReversedRect16(r, 6)); break;
        case 0x1E: canvas_.saveState(); break;
        case 0x20: canvas_.offsetClip(PointYX(r, 6)); break;
        case 0x21: {
            const unsigned length = r.u16(6);
            const std::size_t padded = length + (length & 1);
            canvas_.textOut(PointYX(r, 8 + padded), Text8(r, 8, length, canvas_.charset()));
            break;
        }
        case 0x24: canvas_.polygon(PointsXY(r, 8, r.u16(6))); break;
        case 0x25: canvas_.polyline(PointsXY(r, 8, r.u16(6)), false); break;
        case 0x27: canvas_.restoreState(r.i16(6)); break;
        case 0x2D: select(r.u16(6)); break;
        case 0x2E: canvas_.setTextAlign(r.u16(6)); break;
        case 0x32: extTextOut(r); break;
        case 0x38: polyPolygon(r); break;
        case 0x40: PlayWmfDibBitBlt(canvas_, budget_, r); break;
        case 0x41: PlayWmfDibStretchBlt(canvas_, budget_, r); break;
        case 0x43: PlayWmfStretchDib(canvas_, budget_, r); break;
        case 0xF0:
            if (r.u16(6) < objects_.size())
                objects_[r.u16(6)].reset();
            break;
        case 0xFA: create(MakeGdiPen(r.u16(6), r.i16(8), r.u32(12))); break;
        case 0xFB: create(Font(r)); break;
        case 0xFC: create(MakeGdiBrush(r.u16(6), r.u32(8), r.u16(12))); break;
        case 0x42: case 0xF7: case 0xF9: case 0xFF: create(std::monostate{}); break;
        default: break; // regions, clipping, palettes: not drawn
        }
    }

private:
    void extTextOut(const ByteView &r)
    {
        const std::size_t length = std::size_t(std::max<int>(0, r.i16(10)));
        TextRun run;
        run.reference = PointYX(r, 6);
        run.options = r.u16(12);
        const bool hasRect = (run.options & 0x0006) != 0; // a clipping or opaque rectangle first
        if (hasRect)
            run.rect = Rect16(r, 14);
        const std::size_t text = hasRect ? 22 : 14;
        run.text = Text8(r, text, length, canvas_.charset());
        // The advances follow the text, padded to a whole word, when the record has room.
        const std::size_t advances = text + length + (length & 1);
        if (std::size_t(run.text.size()) == length && r.contains(advances, length * 2)) {
            for (std::size_t i = 0; i < length; ++i)
                run.advances.push_back(r.i16(advances + i * 2));
        }
        canvas_.textOut(run);
    }

    // The file's viewport records are in device units. Its first extent is
    // taken as the picture's own, as the window has sized the picture
    // already; later extents scale the picture from it and origins move it.
    void setViewportExt(QPointF extent)
    {
        if (extent.x() == 0 || extent.y() == 0)
            return;
        if (!firstViewportExt_)
            firstViewportExt_ = extent;
        canvas_.setViewportExt(QSizeF(picture_.width() * extent.x() / firstViewportExt_->x(),
                                      picture_.height() * extent.y() / firstViewportExt_->y()));
    }
    void setViewportOrg(QPointF origin)
    {
        const QSizeF unit = firstViewportExt_ ? QSizeF(picture_.width() / std::abs(firstViewportExt_->x()),
                                                       picture_.height() / std::abs(firstViewportExt_->y()))
                                              : devicePixels_;
        canvas_.setViewportOrg(QPointF(origin.x() * unit.width(), origin.y() * unit.height()));
    }

    // A new object takes the lowest free slot of the table.
    void create(const GdiObject &object)
    {
        for (auto &slot : objects_) {
            if (!slot) {
                slot = object;
                return;
            }
        }
        if (objects_.size() < kMaxObjects)
            objects_.emplace_back(object);
    }

    void select(unsigned index)
    {
        if (index < objects_.size() && objects_[index])
            canvas_.select(*objects_[index]);
    }

    void polyPolygon(const ByteView &r)
    {
        const unsigned polygons = r.u16(6);
        std::size_t at = 8 + std::size_t(polygons) * 2;
        std::vector<QPolygonF> all;
        for (unsigned i = 0; i < polygons; ++i) {
            const unsigned count = r.u16(8 + i * 2);
            all.push_back(PointsXY(r, at, count));
            at += std::size_t(count) * 4;
        }
        canvas_.polyPolygon(all);
    }

    MetafileCanvas &canvas_;
    MetafileBudget &budget_;
    QSizeF picture_;
    QSizeF devicePixels_;
    std::optional<QPointF> firstViewportExt_;
    std::vector<std::optional<GdiObject>> objects_;
};

// The window a metafile without a placeable header sets first.
bool FirstWindow(const std::vector<Record> &records, QPointF &origin, QSizeF &extent)
{
    bool found = false;
    for (const Record &record : records) {
        if (record.function == 0x0B && !found)
            origin = PointYX(record.bytes, 6);
        if (record.function == 0x0C) {
            const QPointF e = PointYX(record.bytes, 6);
            extent = QSizeF(e.x(), e.y());
            return extent.width() != 0 && extent.height() != 0;
        }
    }
    return false;
}

} // namespace

QImage PlayWindowsMetafile(const QByteArray &data, const PictureView &view, QSize *fullSize)
{
    const ByteView file(reinterpret_cast<const unsigned char *>(data.constData()), std::size_t(data.size()));
    try {
        if (file.size() < 18)
            return {};
        const bool hasPlaceable = file.u32(0) == kPlaceableKey;
        const std::size_t standard = hasPlaceable ? kPlaceableSize : 0;
        const unsigned type = file.u16(standard), headerWords = file.u16(standard + 2);
        const unsigned version = file.u16(standard + 4);
        if ((type != 1 && type != 2) || headerWords != 9 || (version != 0x0100 && version != 0x0300))
            return {};

        MetafileBudget budget;
        std::vector<Record> records;
        if (!SplitRecords(file, standard + 18, records, budget))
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
        MetafileCanvas canvas(shown, fullToShown, QSizeF(kScreenDpi / 25.4, kScreenDpi / 25.4), budget);
        // The picture's rectangle is the viewport; the records move the window
        // within it and the viewport from it. Their mapping mode does not
        // apply: the picture is always drawn to its frame.
        canvas.setMapMode(MetafileCanvas::kAnisotropic);
        canvas.setViewportExt(QSizeF(size));
        canvas.setWindowOrg(origin);
        canvas.setWindowExt(extent);
        WmfPlayer player(canvas, budget, QSizeF(size), QSizeF(shrink, shrink)); // device units: 96-dpi pixels
        for (const Record &record : records) {
            player.play(record);
            if (canvas.exhausted())
                return {};
        }
        return canvas.finish();
    } catch (const ByteView::OutOfRange &) {
        return {};
    }
}

} // namespace morvane
