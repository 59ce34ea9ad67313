// The icon engine of the program's pictures: it draws only when asked, once
// for each device pixel ratio, size and button face, and gives what a plain
// icon of the drawn pixmap gives.
#include "artwork/drawn_icon.h"

#include "look/dark_palette.h"

#include <QApplication>
#include <QPainter>

#include <gtest/gtest.h>

namespace morvane {
namespace {

struct Drawings {
    int count = 0;
    QColor lastFace;
};

// A 20 x 10 picture: a bar in the face's own colour, darkened, across its middle.
ArtDrawing CountedBar(Drawings &drawings)
{
    return [&drawings](QPainter &painter, const QColor &face) {
        ++drawings.count;
        drawings.lastFace = face;
        painter.fillRect(QRectF(2, 3, 16, 4), face.darker(200));
    };
}

class DrawnIconTest : public ::testing::Test {
protected:
    void TearDown() override { QApplication::setPalette(saved_); }

private:
    QPalette saved_ = QApplication::palette();
};

TEST_F(DrawnIconTest, DrawsOnFirstUseAndMatchesThePlainIconOfItsPixmap)
{
    Drawings drawings;
    const QIcon lazy = DrawnIcon(QSize(20, 10), CountedBar(drawings));
    const QIcon copy = lazy; // a copy shares the drawing
    EXPECT_FALSE(lazy.isNull());
    EXPECT_EQ(lazy.actualSize(QSize(40, 40)), QSize(20, 10));
    EXPECT_EQ(lazy.actualSize(QSize(10, 10)), QSize(10, 5));
    EXPECT_EQ(lazy.availableSizes(), QList<QSize>{QSize(20, 10)});
    EXPECT_EQ(drawings.count, 0);

    Drawings plainDrawings;
    for (qreal ratio : {1.0, 2.0}) {
        const QIcon plain(DrawnPixmap(QSize(20, 10), ratio, ButtonFace(), CountedBar(plainDrawings)));
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
            for (const QSize size : {QSize(10, 5), QSize(20, 10), QSize(40, 20)})
                EXPECT_EQ(copy.pixmap(size, ratio, mode).toImage(), plain.pixmap(size, ratio, mode).toImage())
                    << "ratio " << ratio << ", mode " << mode << ", " << size.width() << " x " << size.height();
        }
    }
    EXPECT_EQ(drawings.count, 2);
}

TEST_F(DrawnIconTest, DrawsAgainForEachRatioAndEachButtonFace)
{
    Drawings drawings;
    const QIcon icon = DrawnIcon(QSize(20, 10), CountedBar(drawings));
    for (qreal ratio : {1.0, 1.5, 2.0}) {
        const QPixmap picture = icon.pixmap(QSize(20, 10), ratio);
        EXPECT_EQ(picture.devicePixelRatio(), ratio);
        EXPECT_EQ(picture.size(), QSize(20, 10) * ratio);
        // Sharp: the bar's edge falls on whole device pixels at ratio 2 and 1.
        if (ratio != 1.5) {
            EXPECT_EQ(picture.toImage().pixelColor(QPoint(10, 3) * ratio).alpha(), 255) << ratio;
        }
    }
    EXPECT_EQ(drawings.count, 3);
    icon.pixmap(QSize(20, 10), 2.0);
    EXPECT_EQ(drawings.count, 3) << "kept once drawn";

    const QColor light = ButtonFace();
    QApplication::setPalette(DarkPalette());
    ASSERT_NE(ButtonFace(), light);
    const QImage dark = icon.pixmap(QSize(20, 10), 1.0).toImage();
    EXPECT_EQ(drawings.count, 4);
    EXPECT_EQ(drawings.lastFace, ButtonFace());
    EXPECT_EQ(dark.pixelColor(10, 4).rgb(), ButtonFace().darker(200).rgb());
}

TEST_F(DrawnIconTest, AScalableIconIsDrawnAtTheSideAskedForAndOffersItsSides)
{
    Drawings drawings;
    const QIcon icon = ScalableDrawnIcon(10, {16, 32}, CountedBar(drawings), QStringLiteral("bar"));
    EXPECT_EQ(icon.name(), QStringLiteral("bar"));
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
    EXPECT_EQ(icon.actualSize(QSize(100, 80)), QSize(80, 80));
    for (int side : {16, 24, 100}) {
        const QImage picture = icon.pixmap(QSize(side, side), 1.0).toImage();
        EXPECT_EQ(picture.size(), QSize(side, side));
        // The bar, scaled with the picture: at 0.5 of the height, not below 0.7.
        EXPECT_GT(picture.pixelColor(side / 2, side / 2).alpha(), 0) << side;
        EXPECT_EQ(picture.pixelColor(side / 2, side * 8 / 10).alpha(), 0) << side;
    }
    EXPECT_EQ(drawings.count, 3);
}

} // namespace
} // namespace morvane
