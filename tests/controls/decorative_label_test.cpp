/*
 * Checks a label's size and its pixels by painting it into an image without showing a window.
 * RenderOn() makes the image, and Contains() and FirstInkColumn() search it for a colour or for
 * the start of the text. The last test also draws the same text with QPainter and expects an
 * identical picture.
 */
#include "controls/decorative_label.h"
#include "look/pixel_font.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace morvane {
namespace {

QImage RenderOn(DecorativeLabel &label, const QColor &background)
{
    QImage image(label.size(), QImage::Format_RGB32);
    image.fill(background);
    // DrawChildren without DrawWindowBackground keeps the widget from filling its own background,
    // so the colour filled in above survives wherever the label draws nothing.
    label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

bool Contains(const QImage &image, const QColor &color)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color)
                return true;
    return false;
}

TEST(DecorativeLabel, AutoSizeFitsTheTextAndKeepsTheLeftEdge)
{
    DecorativeLabel label;
    label.setFont(PixelFont("Arial", 64, true));
    label.setGeometry(120, 30, 10, 10);
    label.setAutoSize(true);
    label.setText("7");
    const QFontMetrics metrics(label.font());
    // Auto size allows four pixels beyond the font's own measure in both directions: an advance of
    // 36 gives a width of 40.
    EXPECT_EQ(label.width(), metrics.horizontalAdvance("7") + 4);
    EXPECT_EQ(label.height(), metrics.height() + 4);
    const int narrow = label.width();
    label.setText("27");
    EXPECT_GT(label.width(), narrow);
    // The label grows to the right, so x stays put while the width changes.
    EXPECT_EQ(label.x(), 120);

    DecorativeLabel fixed;
    fixed.setGeometry(0, 0, 283, 49);
    fixed.setText("septiembre");
    // Without auto size, setting a text leaves the given size alone.
    EXPECT_EQ(fixed.size(), QSize(283, 49));
}

TEST(DecorativeLabel, DrawsShadowOutlineAndTextOnlyWhereTheTextIs)
{
    DecorativeLabel label;
    label.setFont(PixelFont("Arial", 40, true));
    label.resize(120, 60);
    label.setText("88");
    label.setTextColor(QColor(0, 255, 255));
    label.setOutlineColor(QColor(255, 0, 255));
    const QColor background(10, 20, 30);
    QImage image = RenderOn(label, background);
    EXPECT_TRUE(Contains(image, QColor(0, 255, 255)));
    EXPECT_TRUE(Contains(image, QColor(255, 0, 255)));
    // No shadow colour was set, so this grey is the label's default.
    EXPECT_TRUE(Contains(image, QColor(Qt::gray)));
    EXPECT_EQ(image.pixelColor(0, 0), background);
    EXPECT_EQ(image.pixelColor(119, 59), background);

    // An invalid colour turns the outline off.
    label.setOutlineColor(QColor());
    image = RenderOn(label, background);
    EXPECT_FALSE(Contains(image, QColor(255, 0, 255)));
}

// The leftmost column with ink of the text colour's red.
int FirstInkColumn(const QImage &image)
{
    // Columns are the outer loop, so the first hit is the leftmost one.
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y).red() > 128)
                return x;
    return -1;
}

// Placed as QPainter::drawText() places it: centred unless told otherwise.
TEST(DecorativeLabel, PlacesTheTextByItsAlignment)
{
    DecorativeLabel label;
    label.setFont(PixelFont("Arial", 29, true));
    label.resize(120, 40);
    // Without a shadow the text is the sole ink, as in the plain drawText() picture below.
    label.setShadowLength(0);
    label.setTextColor(Qt::red);
    label.setText("1");
    const QImage centred = RenderOn(label, Qt::black);
    label.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const QImage left = RenderOn(label, Qt::black);

    QImage drawn(label.size(), QImage::Format_RGB32);
    drawn.fill(Qt::black);
    QPainter painter(&drawn);
    painter.setFont(label.font());
    painter.setPen(Qt::red);
    painter.drawText(drawn.rect(), Qt::AlignLeft | Qt::AlignVCenter, "1");
    // Painting has to be finished before the image is compared.
    painter.end();
    EXPECT_EQ(left, drawn);
    // A digit 16 pixels wide would move by (120 - 16) / 2 = 52 columns when centred, well over the
    // 40 asked for.
    EXPECT_GT(FirstInkColumn(centred), FirstInkColumn(left) + 40);
}

} // namespace
} // namespace morvane
