/*
 * Checks the bevel and frame drawing pixel by pixel, first as small pictures spelled out in
 * letters, then against the same shapes drawn with QPainter's own lines. TwoShades, Shade and Rows
 * turn an image into text, so a failure prints a readable picture. The last test checks
 * BevelPanel, which nests two bevels, for its rings, its inner area and its filling.
 */
#include "look/bevel.h"
#include "controls/bevel_panel.h"

#include <QImage>
#include <QPainter>
#include <QPalette>

#include <gtest/gtest.h>

namespace morvane {
namespace {

// Light 'L', dark 'D', anything else '.'.
QPalette TwoShades()
{
    // Pure white and black are the two colours Shade recognises, and the gray in between reads as
    // '.'.
    QPalette palette;
    palette.setColor(QPalette::Light, Qt::white);
    palette.setColor(QPalette::Dark, Qt::black);
    palette.setColor(QPalette::Window, Qt::gray);
    return palette;
}

char Shade(const QImage &image, int x, int y)
{
    // The mask drops the alpha byte, so only the colour is compared.
    const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
    return pixel == 0xFFFFFF ? 'L' : pixel == 0 ? 'D' : '.';
}

QString Rows(const QImage &image)
{
    QString rows;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            rows += QLatin1Char(Shade(image, x, y));
        // Ends each row, so a 4 by 3 image becomes three groups of four letters, such as
        // "LLLD|L..D|DDDD|".
        rows += QLatin1Char('|');
    }
    return rows;
}

TEST(DrawBevelTest, TheSecondShadeTakesTheTopRightAndBottomLeftCorners)
{
    struct Row {
        Bevel bevel;
        const char *expected;
    };
    const Row rows[] = {
        {Bevel::Raised, "LLLD|L..D|DDDD|"},
        {Bevel::Lowered, "DDDL|D..L|LLLL|"},
        {Bevel::None, "....|....|....|"},
    };
    for (const Row &row : rows) {
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::gray);
        QPainter painter(&image);
        DrawBevel(painter, image.rect(), row.bevel, TwoShades());
        // The painter has to finish before the image it draws on is read.
        painter.end();
        EXPECT_EQ(Rows(image), row.expected) << int(row.bevel);
    }

    // The year view's shorter first edges end where the second shade begins:
    // the same picture.
    for (BevelEnds ends : {BevelEnds::Full, BevelEnds::ShortTopLeft}) {
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::gray);
        QPainter painter(&image);
        DrawBevel(painter, image.rect(), Qt::white, Qt::black, ends);
        painter.end();
        EXPECT_EQ(Rows(image), "LLLD|L..D|DDDD|") << int(ends);
    }
}

// The edges are filled as rectangles where that covers the same device
// pixels as QPainter's one-pixel lines, and stroked elsewhere: either way the
// picture is what drawLine draws, at every scale, with or without antialiasing.
TEST(DrawBevelTest, CoversWhatOnePixelLinesCoverAtEveryScale)
{
    const auto lines = [](QPainter &painter, const QRect &r, BevelEnds ends) {
        // QRect::right() is the last column inside the rectangle, so a full edge ends on it and a
        // short one stops a pixel earlier. Black is drawn second and takes the two corners that
        // both shades reach.
        const int shorten = ends == BevelEnds::ShortTopLeft ? 1 : 0;
        painter.setPen(Qt::white);
        painter.drawLine(r.left(), r.top(), r.right() - shorten, r.top());
        painter.drawLine(r.left(), r.top(), r.left(), r.bottom() - shorten);
        painter.setPen(Qt::black);
        painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
    };
    // The last three are one pixel wide, one pixel high or both. There a shortened edge runs
    // backwards: for the rectangle at x = 1 with width 1, the top line goes from 1 to 0. DrawBevel
    // has to match the lines in these cases too.
    const QRect rects[] = {{0, 0, 10, 10}, {3, 5, 40, 7}, {1, 1, 1, 5}, {2, 2, 3, 1}, {2, 2, 1, 1}};
    for (qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
        for (bool antialiased : {false, true}) {
            for (BevelEnds ends : {BevelEnds::Full, BevelEnds::ShortTopLeft}) {
                for (const QRect &r : rects) {
                    // The size is in device pixels: at ratio 1.5 it is 75 by 24. At 1.25 and 1.5
                    // the edges of a logical pixel can fall inside a device pixel, where rounding
                    // may differ between a filled rectangle and a line.
                    QImage expected(QSize(50, 16) * ratio, QImage::Format_RGB32);
                    expected.setDevicePixelRatio(ratio);
                    expected.fill(Qt::gray);
                    QImage drawn = expected;
                    for (QImage *image : {&expected, &drawn}) {
                        QPainter painter(image);
                        painter.setRenderHint(QPainter::Antialiasing, antialiased);
                        // Moves the origin, so a bevel that ignored the painter's transform would
                        // land in the wrong place.
                        painter.translate(2, 3);
                        if (image == &expected)
                            lines(painter, r, ends);
                        else
                            DrawBevel(painter, r, Qt::white, Qt::black, ends);
                    }
                    EXPECT_EQ(drawn, expected) << "ratio " << ratio << " antialiased " << antialiased
                                               << " ends " << int(ends) << " rect " << r.x() << ','
                                               << r.y() << ' ' << r.width() << 'x' << r.height();
                }
            }
        }
    }
}

TEST(DrawPixelFrameTest, CoversWhatAOnePixelOutlineCoversAtEveryScale)
{
    for (qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
        for (const QRect &r : {QRect(0, 0, 20, 10), QRect(1, 1, 6, 6), QRect(2, 1, 3, 3)}) {
            QImage expected(QSize(24, 12) * ratio, QImage::Format_RGB32);
            expected.setDevicePixelRatio(ratio);
            expected.fill(Qt::gray);
            QImage drawn = expected;
            {
                QPainter painter(&expected);
                painter.setPen(Qt::white);
                // A one-pixel outline covers one pixel more than the size given to drawRect, hence
                // the - 1. For the rectangle at x = 2 with width 3, the outline covers columns 2
                // to 4.
                painter.drawRect(r.x(), r.y(), r.width() - 1, r.height() - 1);
            }
            {
                QPainter painter(&drawn);
                DrawPixelFrame(painter, r, Qt::white);
            }
            EXPECT_EQ(drawn, expected) << "ratio " << ratio << " rect " << r.x() << ',' << r.y() << ' '
                                       << r.width() << 'x' << r.height();
        }
    }
}

TEST(BevelPanelTest, NestedBevelsFrameTheInnerArea)
{
    struct Row {
        Bevel outer, inner;
        int width;
        const char *diagonal; // the top-left corners of the rings, from the outside in
        QRect innerRect;
    };
    // A bevel takes its width on each side, and Bevel::None takes nothing. Two bevels of width 2
    // put the inner area at 4 and leave 10 - 2 * 4 = 2 pixels; a single one of width 1 leaves 8.
    const Row rows[] = {
        {Bevel::Raised, Bevel::Lowered, 2, "LLDD..", QRect(4, 4, 2, 2)},
        {Bevel::Raised, Bevel::Raised, 1, "LL....", QRect(2, 2, 6, 6)},
        {Bevel::None, Bevel::Lowered, 1, "D.....", QRect(1, 1, 8, 8)},
        {Bevel::Lowered, Bevel::None, 1, "D.....", QRect(1, 1, 8, 8)},
    };
    for (const Row &row : rows) {
        BevelPanel panel(row.outer, row.inner, nullptr, row.width);
        panel.setPalette(TwoShades());
        panel.resize(10, 10);
        QImage image(panel.size(), QImage::Format_RGB32);
        // Red stands for whatever lies beneath the panel. Shade reads it as '.', just like the
        // panel's gray, so the diagonal cannot prove the filling and the pixel at (5, 5), inside
        // each of the inner areas, is compared separately.
        image.fill(Qt::red);
        panel.render(&image);
        QString diagonal;
        // Six steps stay clear of the bottom right half, where the rings show their other shade.
        for (int k = 0; k < 6; ++k)
            diagonal += QLatin1Char(Shade(image, k, k));
        EXPECT_EQ(diagonal, row.diagonal) << row.width;
        EXPECT_EQ(panel.innerRect(), row.innerRect);
        // The panel is filled: nothing of what lies beneath shows inside.
        EXPECT_EQ(image.pixel(5, 5) & 0xFFFFFF, QColor(Qt::gray).rgb() & 0xFFFFFF);
    }
}

} // namespace
} // namespace morvane
