#include "artwork/drawn_icon.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace morvane {

namespace {

// An engine that only notes the size scaledPixmap() is asked for.
class SizeProbeEngine : public QIconEngine {
public:
    explicit SizeProbeEngine(QSize *asked) : asked_(asked) {}
    void paint(QPainter *, const QRect &, QIcon::Mode, QIcon::State) override {}
    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override { return QPixmap(size); }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode, QIcon::State, qreal) override
    {
        *asked_ = size;
        return QPixmap(size);
    }
    QIconEngine *clone() const override { return new SizeProbeEngine(asked_); }

private:
    QSize *asked_;
};

// Whether QIcon::pixmap() hands an engine's scaledPixmap() the size in device
// pixels (seen on Qt 6.4) or in device-independent pixels (seen on Qt 6.8);
// Qt's documentation does not say, so it is asked once.
bool ScaledPixmapSizeInDevicePixels()
{
    static const bool devicePixels = [] {
        QSize asked;
        QIcon(new SizeProbeEngine(&asked)).pixmap(QSize(8, 8), 2.0);
        return asked == QSize(16, 16);
    }();
    return devicePixels;
}

class DrawnIconEngine : public QIconEngine {
public:
    // grid: the side of the square a scalable picture is drawn on; 0 for a
    // picture of sizes.front() alone.
    DrawnIconEngine(QList<QSize> sizes, int grid, ArtDrawing draw, QString name)
        : sizes_(std::move(sizes)), grid_(grid), draw_(std::move(draw)), name_(std::move(name))
    {
    }

    QString iconName() override { return name_; }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        drawnAt(ratio, rect.size()).paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // The ratio given: without one, QIcon takes the highest of the screens.
        return drawnAt(1.0, size).pixmap(size, 1.0, mode, state);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        if (scale <= 1.0)
            return pixmap(size, mode, state);
        const QSize points = ScaledPixmapSizeInDevicePixels()
            ? QSize(qRound(size.width() / scale), qRound(size.height() / scale))
            : size;
        return drawnAt(scale, points).pixmap(points, scale, mode, state);
    }

    // Known without drawing.
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const QSize picture = pictureSize(size);
        if (picture.width() <= size.width() && picture.height() <= size.height())
            return picture;
        return picture.scaled(size, Qt::KeepAspectRatio);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return sizes_; }

    QIconEngine *clone() const override { return new DrawnIconEngine(*this); }
    QString key() const override { return QStringLiteral("morvane-drawn-icon"); }

private:
    // The size the picture is drawn at for a request: a scalable picture at
    // the side asked for, a fixed one at its own size.
    QSize pictureSize(const QSize &wanted) const
    {
        if (!grid_ || wanted.isEmpty())
            return sizes_.front();
        const int side = std::min(wanted.width(), wanted.height());
        return {side, side};
    }

    // The plain icon of the picture drawn at that ratio, size and face, which
    // also makes its disabled and active looks.
    const QIcon &drawnAt(qreal ratio, const QSize &wanted)
    {
        const QColor face = ButtonFace();
        const QSize size = pictureSize(wanted);
        QIcon &icon = drawn_[{ratio, face.rgba(), size.width(), size.height()}];
        if (icon.isNull()) {
            const qreal scale = grid_ ? qreal(size.width()) / grid_ : 1.0;
            icon = QIcon(DrawnPixmap(size, ratio, face, [this, scale](QPainter &painter, const QColor &f) {
                painter.scale(scale, scale);
                draw_(painter, f);
            }));
        }
        return icon;
    }

    QList<QSize> sizes_;
    int grid_;
    ArtDrawing draw_;
    QString name_;
    std::map<std::tuple<qreal, QRgb, int, int>, QIcon> drawn_;
};

} // namespace

QColor ButtonFace()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
}

QPixmap DrawnPixmap(const QSize &size, qreal ratio, const QColor &face, const ArtDrawing &draw)
{
    QPixmap pixmap(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio)));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, face);
    return pixmap;
}

QIcon DrawnIcon(const QSize &size, ArtDrawing draw)
{
    return QIcon(new DrawnIconEngine({size}, 0, std::move(draw), {}));
}

QIcon ScalableDrawnIcon(int grid, QList<int> sides, ArtDrawing draw, QString name)
{
    QList<QSize> sizes;
    for (int side : sides)
        sizes.append(QSize(side, side));
    return QIcon(new DrawnIconEngine(std::move(sizes), grid, std::move(draw), std::move(name)));
}

} // namespace morvane
