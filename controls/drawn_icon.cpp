/*
 * Keeps one plain icon per device pixel ratio and passes each paint, pixmap or size request to the
 * icon for its ratio, so the drawing callback runs once for a ratio and not for each paint.
 * DrawnIcon only stores the size and the callbacks; the first request makes the picture, through
 * DrawnPixmap or from the ready-made one.
 */
#include "controls/drawn_icon.h"

#include <QIconEngine>
#include <QPainter>

#include <cmath>
#include <map>

namespace morvane {

namespace {

class DrawnIconEngine : public QIconEngine {
public:
    DrawnIconEngine(const QSize &size, PictureDrawing draw, PictureAtRatioOne atRatioOne)
        : size_(size), draw_(std::move(draw)), atRatioOne_(std::move(atRatioOne))
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        drawnAt(ratio).paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return drawnAt(1.0).pixmap(size, mode, state);
    }

    // size is in device pixels here.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        if (scale <= 1.0)
            return pixmap(size, mode, state);
        return drawnAt(scale).pixmap(size, mode, state);
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return drawnAt(1.0).actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return drawnAt(1.0).availableSizes(mode, state);
    }

    QIconEngine *clone() const override { return new DrawnIconEngine(*this); }
    QString key() const override { return QStringLiteral("morvane-drawn-icon"); }

private:
    // The plain icon of the picture drawn at that ratio, which also makes
    // its disabled and active looks.
    const QIcon &drawnAt(qreal ratio)
    {
        // A ratio not seen before gets a null icon here, which marks it as still to be drawn. The
        // returned reference stays good when other ratios are added, as std::map does not move its
        // entries.
        QIcon &icon = drawn_[ratio];
        if (icon.isNull()) {
            QPixmap ready;
            if (ratio == 1.0 && atRatioOne_)
                ready = atRatioOne_();
            icon = QIcon(ready.isNull() ? DrawnPixmap(size_, ratio, draw_) : ready);
        }
        return icon;
    }

    QSize size_;
    PictureDrawing draw_;
    PictureAtRatioOne atRatioOne_;
    std::map<qreal, QIcon> drawn_;
};

} // namespace

QPixmap DrawnPixmap(const QSize &size, qreal ratio, const PictureDrawing &draw)
{
    // Rounded up so that a fractional edge is not cut off: 17 points at ratio 1.25 are 21.25
    // pixels, so 22.
    QPixmap pixmap(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio)));
    // Set before the painter is opened, so that draw works in device-independent pixels at each
    // ratio.
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    draw(painter);
    return pixmap;
}

QIcon DrawnIcon(const QSize &size, PictureDrawing draw, PictureAtRatioOne atRatioOne)
{
    // The QIcon takes ownership of the engine.
    return QIcon(new DrawnIconEngine(size, std::move(draw), std::move(atRatioOne)));
}

} // namespace morvane
