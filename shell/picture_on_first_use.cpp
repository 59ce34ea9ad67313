#include "shell/picture_on_first_use.h"

#include <QIconEngine>
#include <QPainter>

#include <algorithm>

namespace morvane {

namespace {

// Hands every request on to a plain icon of the picture, made at first use,
// so that once drawn it looks exactly as an icon made from the pixmap would.
class DrawnIconEngine : public QIconEngine {
public:
    DrawnIconEngine(QPixmap (*draw)(int), int side) : draw_(draw), side_(side) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        drawn().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return drawn().pixmap(size, mode, state);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return drawn().pixmap(size, scale, mode, state);
    }

    // A square picture never grows past its own side: known without drawing.
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min({side_, size.width(), size.height()});
        return {side, side};
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {QSize(side_, side_)}; }

    QIconEngine *clone() const override { return new DrawnIconEngine(*this); }

private:
    const QIcon &drawn()
    {
        if (icon_.isNull())
            icon_ = QIcon(draw_(side_));
        return icon_;
    }

    QPixmap (*draw_)(int);
    int side_;
    QIcon icon_;
};

} // namespace

QIcon DrawnOnFirstUse(QPixmap (*draw)(int side), int side)
{
    return QIcon(new DrawnIconEngine(draw, side));
}

} // namespace morvane
