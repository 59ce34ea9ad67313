// Enhanced metafiles: libuemf checks each record's inner sizes, then the
// records we draw are read through ByteView.
#include "pictures/byte_view.h"
#include "pictures/metafile_canvas.h"
#include "pictures/metafile_player.h"
#include "pictures/uemf_checks.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace morvane {

namespace {

constexpr std::uint32_t kHeader = 1, kEndOfFile = 14;
constexpr std::uint32_t kSignature = 0x464D4520; // " EMF"
constexpr std::size_t kMinHeaderSize = 88;

// The record types EmfPlayer::play reads.
bool IsDrawn(std::uint32_t type)
{
    switch (type) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11:
    case 12: case 14: case 17: case 18: case 19: case 22: case 24: case 25: case 27: case 33:
    case 34: case 35: case 36: case 37: case 38: case 39: case 40: case 42: case 43: case 44:
    case 54: case 82: case 83: case 84: case 85: case 86: case 87: case 88: case 89: case 90:
    case 91: case 95:
        return true;
    default:
        return false;
    }
}

struct Record {
    std::uint32_t type;
    ByteView bytes;
};

// Splits the data into records up to the end-of-file record; false when any
// record is damaged or the end-of-file record is missing.
bool SplitRecords(const ByteView &file, std::vector<Record> &records)
{
    std::size_t at = 0;
    while (file.contains(at, 8)) {
        const std::uint32_t type = file.u32(at), size = file.u32(at + 4);
        if (size < 8 || size % 4 != 0 || !file.contains(at, size))
            return false;
        if (records.empty() && (type != kHeader || size < kMinHeaderSize || file.u32(40) != kSignature))
            return false;
        // libuemf knows the inner layout of the records we draw; the others
        // are skipped whole, and their size has been checked above.
        if (IsDrawn(type) && !EmfRecordSafe(reinterpret_cast<const char *>(file.data() + at)))
            return false;
        records.push_back({type, file.sub(at, size)});
        if (type == kEndOfFile)
            return true;
        at += size;
    }
    return false;
}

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

QString Utf16Text(const ByteView &r, std::uint32_t offset, std::uint32_t count)
{
    const ByteView text = r.sub(offset, std::size_t(count) * 2);
    QString result;
    result.reserve(int(count));
    for (std::uint32_t i = 0; i < count; ++i)
        result.append(QChar(text.u16(i * 2)));
    return result;
}

QString AnsiText(const ByteView &r, std::uint32_t offset, std::uint32_t count)
{
    const ByteView text = r.sub(offset, count);
    return QString::fromLatin1(reinterpret_cast<const char *>(text.data()), int(count));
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

class EmfPlayer {
public:
    explicit EmfPlayer(MetafileCanvas &canvas) : canvas_(canvas) {}

    void play(const Record &record)
    {
        const ByteView &r = record.bytes;
        switch (record.type) {
        case 2: canvas_.polyBezier(Points(r, 28, r.u32(24), false), false); break;
        case 3: canvas_.polygon(Points(r, 28, r.u32(24), false)); break;
        case 4: canvas_.polyline(Points(r, 28, r.u32(24), false), false); break;
        case 5: canvas_.polyBezier(Points(r, 28, r.u32(24), false), true); break;
        case 6: canvas_.polyline(Points(r, 28, r.u32(24), false), true); break;
        case 7: canvas_.polyPolyline(PolyPoints(r, false)); break;
        case 8: canvas_.polyPolygon(PolyPoints(r, false)); break;
        case 9: canvas_.setWindowExt(QSizeF(r.i32(8), r.i32(12))); break;
        case 10: canvas_.setWindowOrg(Point32(r, 8)); break;
        case 11: canvas_.setViewportExt(QSizeF(r.i32(8), r.i32(12))); break;
        case 12: canvas_.setViewportOrg(Point32(r, 8)); break;
        case 17: canvas_.setMapMode(r.u32(8)); break;
        case 18: canvas_.setBackgroundMode(r.u32(8)); break;
        case 19: canvas_.setPolyFillMode(r.u32(8)); break;
        case 22: canvas_.setTextAlign(r.u32(8)); break;
        case 24: canvas_.setTextColor(r.u32(8)); break;
        case 25: canvas_.setBackgroundColor(r.u32(8)); break;
        case 27: canvas_.moveTo(Point32(r, 8)); break;
        case 33: canvas_.saveState(); break;
        case 34: canvas_.restoreState(r.i32(8)); break;
        case 35: canvas_.setWorldTransform(Xform(r, 8)); break;
        case 36: canvas_.modifyWorldTransform(Xform(r, 8), r.u32(32)); break;
        case 37: selectObject(r.u32(8)); break;
        case 38: objects_[r.u32(8)] = MakeGdiPen(r.u32(12), r.i32(16), r.u32(24)); break;
        case 39: objects_[r.u32(8)] = MakeGdiBrush(r.u32(12), r.u32(16), r.u32(20)); break;
        case 40: objects_.erase(r.u32(8)); break;
        case 42: canvas_.ellipse(Point32(r, 8), Point32(r, 16)); break;
        case 43: canvas_.rectangle(Point32(r, 8), Point32(r, 16)); break;
        case 44: canvas_.roundRectangle(Point32(r, 8), Point32(r, 16), QSizeF(r.i32(24), r.i32(28))); break;
        case 54: canvas_.lineTo(Point32(r, 8)); break;
        case 82: objects_[r.u32(8)] = FontW(r); break;
        case 83: canvas_.textOut(Point32(r, 36), AnsiText(r, r.u32(48), r.u32(44))); break;
        case 84: canvas_.textOut(Point32(r, 36), Utf16Text(r, r.u32(48), r.u32(44))); break;
        case 85: canvas_.polyBezier(Points(r, 28, r.u32(24), true), false); break;
        case 86: canvas_.polygon(Points(r, 28, r.u32(24), true)); break;
        case 87: canvas_.polyline(Points(r, 28, r.u32(24), true), false); break;
        case 88: canvas_.polyBezier(Points(r, 28, r.u32(24), true), true); break;
        case 89: canvas_.polyline(Points(r, 28, r.u32(24), true), true); break;
        case 90: canvas_.polyPolyline(PolyPoints(r, true)); break;
        case 91: canvas_.polyPolygon(PolyPoints(r, true)); break;
        case 95: objects_[r.u32(8)] = MakeGdiPen(r.u32(28), r.u32(32), r.u32(40)); break;
        default: break; // bitmaps, paths, clipping, palettes: not drawn
        }
    }

private:
    void selectObject(std::uint32_t handle)
    {
        if (handle & 0x80000000u) {
            canvas_.selectStockObject(handle & 0x7FFFFFFFu);
            return;
        }
        const auto found = objects_.find(handle);
        if (found != objects_.end())
            canvas_.select(found->second);
    }

    MetafileCanvas &canvas_;
    std::map<std::uint32_t, GdiObject> objects_;
};

} // namespace

QImage PlayEnhancedMetafile(const QByteArray &data)
{
    const ByteView file(reinterpret_cast<const unsigned char *>(data.constData()), std::size_t(data.size()));
    try {
        std::vector<Record> records;
        if (!SplitRecords(file, records))
            return {};
        QSize size;
        QTransform deviceToImage;
        QSizeF pixelsPerMm;
        if (!PictureGeometry(records.front().bytes, size, deviceToImage, pixelsPerMm))
            return {};
        MetafileCanvas canvas(size, deviceToImage, pixelsPerMm);
        EmfPlayer player(canvas);
        for (const Record &record : records)
            player.play(record);
        return canvas.finish();
    } catch (const ByteView::OutOfRange &) {
        return {};
    }
}

} // namespace morvane
