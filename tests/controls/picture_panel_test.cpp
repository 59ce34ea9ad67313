/*
 * Sets a test picture of known colours on a panel, grabs the panel into an image without showing
 * it, and reads chosen pixels to tell where the picture landed. The pixel tests first fix the size
 * at 170 by 160, since the expected points hold for that size alone.
 */
#include "controls/picture_panel.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace morvane {
namespace {

// A picture with a distinct colour in each quarter and a black centre pixel.
QImage Quarters(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    const int w = size.width(), h = size.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelColor(x, y, x < w / 2 ? (y < h / 2 ? Qt::red : Qt::green) : (y < h / 2 ? Qt::blue : Qt::yellow));
    // Written after the loops, which would otherwise leave this pixel yellow.
    image.setPixelColor(w / 2, h / 2, Qt::black);
    return image;
}

TEST(PicturePanel, StartsWithTheBuiltinPicture)
{
    PicturePanel panel;
    EXPECT_EQ(panel.picture().size(), QSize(170, 160));
}

TEST(PicturePanel, ShowsASmallPictureCentredAndUnscaled)
{
    PicturePanel panel;
    panel.resize(170, 160);
    panel.setPicture(Quarters({20, 10}));
    const QImage shown = panel.grab().toImage();
    // The picture starts at ((170 - 20) / 2, (160 - 10) / 2) = (75, 75), so its pixel (10, 5)
    // lands on (85, 80) and its last one, (19, 9), on (94, 84).
    EXPECT_EQ(shown.pixelColor(85, 80), QColor(Qt::black)) << "the centre pixel at the panel's centre";
    EXPECT_EQ(shown.pixelColor(76, 76), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(94, 84), QColor(Qt::yellow));
    EXPECT_NE(shown.pixelColor(70, 80), QColor(Qt::red)) << "no scaling beyond the picture";
}

TEST(PicturePanel, ALargePictureShowsItsMiddle)
{
    PicturePanel panel;
    panel.resize(170, 160);
    panel.setPicture(Quarters({1000, 800}));
    const QImage shown = panel.grab().toImage();
    EXPECT_EQ(shown.pixelColor(85, 80), QColor(Qt::black));
    // The offset is negative here: (170 - 1000) / 2 = -415 and (160 - 800) / 2 = -320, so this
    // corner shows picture pixel (415, 320).
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(169, 159), QColor(Qt::yellow));
}

TEST(PicturePanel, DoubleClickIsSignalled)
{
    PicturePanel panel;
    panel.resize(170, 160);
    QSignalSpy spy(&panel, &PicturePanel::doubleClicked);
    QTest::mouseDClick(&panel, Qt::LeftButton);
    EXPECT_EQ(spy.count(), 1);
}

} // namespace
} // namespace morvane
